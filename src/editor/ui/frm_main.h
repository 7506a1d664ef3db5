#pragma once
// The editor's main window: the map canvas, the palettes and tools, the scroll buttons and the
// menus. It lays the controls out and wires them to the work, which lies elsewhere: the file
// menu's in FileActions, the stage menu's in StageActions, the canvas's mouse and keys in
// CanvasInteraction with the tools of ToolManager, the drawing in DrawCanvas.

#include "model/map_document.h"
#include "ui/canvas_drawing.h"
#include "ui/editor_session.h"
#include "ui/tools/tool_manager.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace pipoedit {

class CanvasInteraction;
class EditActions;
class EditorSettings;
class FrmHelp;
class FileActions;
class MapCanvas;
class StageActions;
class StageCheck;
class StageOverview;
class TestPlay;
class WorkKeeper;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    // editorDir is the editor's own folder; the game's data lies one level above it.
    explicit FrmMain(const QString& editorDir, QWidget* parent = nullptr);
    ~FrmMain() override;

    EditorSession& session() { return session_; }
    MapDocument& document() { return session_.doc; }
    EditorMap& map() { return session_.doc.map(); }
    const KindTables& kinds() const { return session_.kinds; }
    ToolManager& tools() { return tools_; }
    FileActions& fileActions() { return *files_; }
    StageActions& stageActions() { return *stages_; }
    CanvasInteraction& canvasInteraction() { return *interaction_; }
    EditorSettings& settings() { return *settings_; }
    int curStage() const { return session_.curStage; }
    // The reduction factor while the map is drawn at its size or smaller (1, 2 or 4); 0 while
    // it is drawn larger.
    int zoom() const;
    // Canvas pixels per cell: 128, 64, 32, 16 or 8.
    int cellPx() const;
    int scrollX() const;
    int scrollY() const;
    bool showGrid() const { return showGrid_; }
    QString curFileName() const { return session_.curFileName; }
    bool isModified() const { return session_.doc.isModified(); }
    // The data files that could not be read at start-up, as written ("..\obj.dat", ...).
    QStringList missingFiles() const { return missingFiles_; }
    // Shows which data files are missing, if any; the program calls it once the window shows.
    void reportMissingFiles();
    // The game's folder (one above the editor's).
    QString gameDir() const { return session_.gameDir(); }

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
    // Help, Contents: the help page beside the program.
    void cmdContents();
    void cmdCopy();
    void cmdCut();
    void cmdPaste();
    // An empty stage before the shown one, or after it.
    void cmdInsertStage();
    void cmdInsertStageAfter();
    void cmdDuplicateStage();
    void cmdDeleteStage();
    void cmdMoveStage(int by);
    void cmdTestPlay();
    void cmdCheck();
    // Shift+F6: every stage of the file checked in one run.
    void cmdCheckAll();
    // Shift+F5: test play from the cell under the mouse (or where it last was on the map).
    void cmdTestPlayHere();
    // At start-up: offers the unsaved edits an editor that did not close left behind. True when
    // they were taken.
    bool offerRecovery();
    WorkKeeper& workKeeper() { return *keeper_; }

    TestPlay* testPlay();
    StageCheck* stageCheck();
    // The selected rectangle in cells, if any.
    std::optional<QRect> selection() const { return tools_.context().selection; }
    // The furthest point the last stage check reached, in map pixels, if it failed; where its
    // run is timed tightest, if it finished.
    std::optional<QPoint> checkMark() const { return session_.checkMark; }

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

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // The remembered window place, grid and zoom; written back when the window closes.
    void restoreSettings();
    void saveSettings();
    void buildControls();
    void wireCanvas();
    void buildToolBar();
    // The tool manager's choice changed: the tool bar, the status bar and the cursor follow.
    void toolChosen();
    void layoutControls();
    void loadData();
    int selectedObjKind() const;
    int selectedEnemyKind() const;
    // The palette's choices and the stage shown, as the tools see them.
    void syncToolContext();
    void applyPick(const ToolManager::Picked& picked);
    void toolChanged();
    void drawPreview();
    // Undo and redo wait while a stroke is drawn.
    void setHistoryKeysEnabled(bool on);
    void showStage(int stage);
    void updateCellLabel();

    EditorSession session_;
    ToolManager tools_;
    std::unique_ptr<EditorSettings> settings_;
    FileActions* files_ = nullptr;
    StageActions* stages_ = nullptr;
    EditActions* edits_ = nullptr;
    CanvasInteraction* interaction_ = nullptr;
    WorkKeeper* keeper_ = nullptr;
    std::optional<QPoint> lastMapCell_;  // map pixels
    QStringList missingFiles_;
    bool showGrid_ = false;
    bool changed_ = true;
    int redrawCount_ = 0;
    CanvasPictures pictures_;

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
    QLabel* lblToolHint_ = nullptr;
    StageOverview* overview_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QPushButton* cmdUp_ = nullptr;
    QPushButton* cmdLeft_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* cmbStage_ = nullptr;
    QTimer* timer1_ = nullptr;
    FrmHelp* help_ = nullptr;
    // Each control's place at the window's default size; those below the canvas follow its
    // bottom edge when the window grows.
    QList<QPair<QWidget*, QRect>> basePlaces_;
};

}  // namespace pipoedit
