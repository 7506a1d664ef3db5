#pragma once
// The stage properties: the header of the stage being edited and the map's global values.

#include "model/editor_map.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace pipoedit {

class FrmProperty : public QDialog {
    Q_OBJECT
public:
    FrmProperty(EditorMap& map, int stage, QWidget* parent = nullptr);

    // The "&OK" button: checks the gravity, stores the fields and closes.
    void ok();

protected:
    void showEvent(QShowEvent* event) override;

private:
    EditorMap& map_;
    int stage_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QLineEdit* text3_;
    QLineEdit* text4_;
    QLineEdit* text5_;
    QLineEdit* text6_;
    QComboBox* cmbG_;
    QComboBox* cmbLeft_;
};

} // namespace pipoedit
