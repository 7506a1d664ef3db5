#pragma once
// The stage properties: the header of the stage being edited and the map's global values.

#include "model/editor_map.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pipoedit {

class FrmProperty : public QDialog {
    Q_OBJECT
public:
    // `gameDir` is the game's folder, whose bgm and bmp folders the name fields offer.
    FrmProperty(EditorMap& map, int stage, QWidget* parent = nullptr, const QString& gameDir = QString());

    // The "&OK" button: checks the gravity, stores the fields and closes.
    void ok();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Offers the files of `folder` in the field and warns beside it while the typed name is not
    // one of them.
    void offerFiles(QLineEdit* field, QLabel* warning, const QString& folder);

    EditorMap& map_;
    QString gameDir_;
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

}  // namespace pipoedit
