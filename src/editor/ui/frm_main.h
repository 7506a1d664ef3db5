#pragma once
// The editor's main window: the map canvas, the palettes and tools, the scroll buttons and the
// menus. It owns the map document (the map with its edit history) and the kind tables.

#include "model/area_edit.h"
#include "model/kind_tables.h"
#include "model/map_document.h"
#include "model/solver_report.h"
#include "model/stage_content.h"

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressDialog;
class QPushButton;
class QRadioButton;

namespace pipoedit {

class FrmShift;
class MapCanvas;
class StageCheck;
class TestPlay;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    // editorDir is the editor's own folder; the game's data lies one level above it.
    explicit FrmMain(const QString& editorDir, QWidget* parent = nullptr);
    ~FrmMain() override;

    MapDocument& document() { return doc_; }
    EditorMap& map() { return doc_.map(); }
    const KindTables& kinds() const { return kinds_; }
    int curStage() const { return curStage_; }
    int zoom() const { return zoom_; }
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    bool showGrid() const { return showGrid_; }
    QString curFileName() const { return curFileName_; }
    bool isModified() const { return doc_.isModified(); }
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
    // The game's folder (one above the editor's).
    QString gameDir() const;

    // Menu commands.
    void cmdNew();
    void cmdOpen();
    void cmdSaveAs();
    // True when the map was written.
    bool cmdSave();
    void cmdTextImage();
    void cmdProperty();
    void cmdShift();
    void cmdConfig();
    void cmdAbout();
    void cmdCopy();
    void cmdCut();
    void cmdPaste();
    void cmdInsertStage();
    void cmdDuplicateStage();
    void cmdDeleteStage();
    void cmdMoveStage(int by);
    void cmdTestPlay();
    void cmdCheck();

    TestPlay* testPlay() { return testPlay_; }
    StageCheck* stageCheck() { return check_; }
    // The selected rectangle in cells, if any.
    std::optional<QRect> selection() const { return selection_; }
    // The furthest point the last stage check reached, in map pixels, if it failed; where its
    // run is timed tightest, if it finished.
    std::optional<QPoint> checkMark() const { return checkMark_; }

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
    // Sets the reduction factor (1, 2 or 4), keeping the map point `anchor` (canvas pixels) in
    // place.
    void setZoom(int zoom, QPoint anchor);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void layoutControls();
    void loadData();
    void canvasPress(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
    void canvasMove(Qt::MouseButtons buttons, QPoint pos);
    void canvasRelease(Qt::MouseButton button, QPoint pos);
    bool canvasWheel(QWheelEvent* event);
    bool canvasKey(QKeyEvent* event);
    void applyTool(QPoint cell);
    QString toolText() const;
    FillWith fillWith() const;
    QPoint cellUnder(QPoint pos) const;
    QPoint cellIndexUnder(QPoint pos) const;
    void scrollBy(int dx, int dy);
    void clampScroll();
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
    bool writeFile(const QString& fileName);
    bool saveAs();
    // Asks whether to save a changed map before it is replaced or closed; false on Cancel or
    // when saving did not happen.
    bool maybeSave();
    void resetDocument();
    // Undo and redo wait while a stroke is drawn.
    void setHistoryKeysEnabled(bool on);
    void showStage(int stage);
    void updateCellLabel();
    // The map as a file for the game, for test play and the stage check; empty with a message
    // shown when the shown stage would not be in it.
    QByteArray playableFile();
    void showCheckResult(const SolverResult& result);
    void showReplay(const QStringList& shots, const QString& message);

    QString editorDir_;
    QString userStageDir_;
    bool stageFileExists(const QString& fileName) const;
    // The stage files of the game's stage folder and the user's, for completing typed names.
    QStringList stageNames() const;
    MapDocument doc_;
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

    // The mouse stroke under way: what the left button does from press to release.
    enum class Stroke { None,
                        Paint,
                        Fill,
                        Select } stroke_ = Stroke::None;
    std::unique_ptr<StageContent> strokeBefore_;
    std::optional<QPoint> lastCell_;  // cell index of the last paint position
    QPoint strokeStart_;  // cell index where a fill or selection began
    QPoint strokeEnd_;
    std::optional<QRect> selection_;
    Clip clip_;
    std::optional<QPoint> checkMark_;

    QImage chip_;
    QImage enemyPic_;
    QImage chr_;

    QWidget* client_ = nullptr;
    MapCanvas* ptrDisp_ = nullptr;
    QRadioButton* optMapObj_ = nullptr;
    QRadioButton* optEnemy_ = nullptr;
    QRadioButton* optStartPos_ = nullptr;
    QRadioButton* optErase_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QLabel* picSample_ = nullptr;
    QLabel* lblCell_ = nullptr;
    QPushButton* cmdUp_ = nullptr;
    QPushButton* cmdLeft_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* cmbStage_ = nullptr;
    QTimer* timer1_ = nullptr;
    FrmShift* frmShift_ = nullptr;
    TestPlay* testPlay_ = nullptr;
    StageCheck* check_ = nullptr;
    QProgressDialog* checkProgress_ = nullptr;
    // Each control's place at the window's default size; those below the canvas follow its
    // bottom edge when the window grows.
    QList<QPair<QWidget*, QRect>> basePlaces_;
};

}  // namespace pipoedit
