#pragma once
// The text image: the stage being edited as it will stand in the stage file.

#include <QDialog>

class QLabel;

namespace pipoedit {

class FrmString : public QDialog {
    Q_OBJECT
public:
    FrmString(const QString& text, QWidget* parent = nullptr);
    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label1_;
};

}  // namespace pipoedit
