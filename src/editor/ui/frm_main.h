#pragma once
// The editor's main window: the map canvas, the palettes and tools, the scroll buttons and the
// menus. It owns the map in memory and the kind tables.

#include "model/editor_map.h"
#include "model/kind_tables.h"

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pipoedit {

class FrmShift;
class MapCanvas;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    // editorDir is the editor's own folder; the game's data lies one level above it.
    explicit FrmMain(const QString& editorDir, QWidget* parent = nullptr);
    ~FrmMain() override;

    EditorMap& map() { return *map_; }
    const KindTables& kinds() const { return kinds_; }
    int curStage() const { return curStage_; }
    int zoom() const { return zoom_; }
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    bool showGrid() const { return showGrid_; }
    QString curFileName() const { return curFileName_; }
    // The data files that could not be read at start-up, as written ("..\obj.dat", ...).
    QStringList missingFiles() const { return missingFiles_; }
    // Shows which data files are missing, if any; the program calls it once the window shows.
    void reportMissingFiles();

    // The path a stage file name stands for: the user's own stage folder when the game's
    // cannot be written and the file is there, else the game's stage folder.
    QString stagePath(const QString& fileName) const;
    // Where a stage file is saved: the user's own stage folder when the game's cannot be written.
    QString stageSavePath(const QString& fileName) const;
    // The user's stage folder in use, or empty while the game's stage folder can be written.
    QString userStageFolder() const { return userStageDir_; }

    // Menu commands.
    void cmdNew();
    void cmdOpen();
    void cmdSaveAs();
    void cmdSave();
    void cmdTextImage();
    void cmdProperty();
    void cmdShift();
    void cmdConfig();
    void cmdAbout();

    // One tick of Timer1: caption, scrolling, redraw when something changed.
    void timerTick();
    // How many times the canvas has been drawn (to see that idle ticks draw nothing).
    int redrawCount() const { return redrawCount_; }
    // Draws the canvas from the tables now.
    void RedrawCanvas();
    // Something the canvas shows changed: redraw at the next tick.
    void markChanged() { changed_ = true; }

    // Opens a stage file by name without asking (the work of the open command).
    bool openFile(const QString& fileName);

private:
    void buildMenus();
    void buildControls();
    void loadData();
    void canvasMouse(Qt::MouseButtons buttons, QPoint pos);
    QPoint cellUnder(QPoint pos) const;
    int selectedObjKind() const;
    int selectedEnemyKind() const;
    int selectedEnemyHeight() const;
    bool pickMapObj(QPoint cell);
    bool pickEnemy(QPoint cell);
    void toolChanged();
    void drawPreview();
    void startScroll(int dx, int dy);
    void stopScroll();
    bool confirmLosses();
    void writeFile(const QString& fileName);

    QString editorDir_;
    QString userStageDir_;
    bool stageFileExists(const QString& fileName) const;
    std::unique_ptr<EditorMap> map_;
    KindTables kinds_;
    QStringList missingFiles_;
    int curStage_ = 0;
    int zoom_ = 1;
    int scrollX_ = 0;
    int scrollY_ = 0;
    bool scrolling_ = false;
    int scrollDX_ = 0;
    int scrollDY_ = 0;
    QPoint mousePos_{-1000, -1000};
    bool showGrid_ = false;
    QString curFileName_;
    // No file belongs to the map yet (start-up, New): saving always asks for a name, even when a
    // file happens to carry the untitled map's name.
    bool untitled_ = true;
    bool changed_ = true;
    int redrawCount_ = 0;

    QImage chip_;
    QImage enemyPic_;
    QImage chr_;

    MapCanvas* ptrDisp_ = nullptr;
    QRadioButton* optMapObj_ = nullptr;
    QRadioButton* optEnemy_ = nullptr;
    QRadioButton* optStartPos_ = nullptr;
    QRadioButton* optErase_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QLabel* picSample_ = nullptr;
    QPushButton* cmdUp_ = nullptr;
    QPushButton* cmdLeft_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* cmbStage_ = nullptr;
    QTimer* timer1_ = nullptr;
    FrmShift* frmShift_ = nullptr;
};

} // namespace pipoedit
