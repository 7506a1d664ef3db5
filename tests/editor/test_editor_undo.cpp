// The editor's edit history without a window: each kind of edit done, undone and redone, the
// changed flag, the edits over many cells at the map's edges and limits, and the helpers that
// read the solver's output and turn its script into a replay.

#include "editor_fixture.h"

#include "model/area_edit.h"
#include "model/commands/cut_command.h"
#include "model/commands/fill_command.h"
#include "model/commands/paint_command.h"
#include "model/commands/paste_command.h"
#include "model/commands/properties_command.h"
#include "model/commands/shift_command.h"
#include "model/commands/stage_list_commands.h"
#include "model/map_document.h"
#include "model/map_file.h"
#include "model/replay_script.h"
#include "model/solver_report.h"

#include <QtTest>

#include <functional>

using namespace pipoedit;
using Edit = std::function<void(MapDocument&, const KindTables&)>;
Q_DECLARE_METATYPE(Edit)

namespace {

// Everything the map holds: the saved file, and every slot of every stage in order (which the
// file does not show: slot order, stages after the first empty one).
// A stage's objects, enemies and start position, slot by slot.
QByteArray content(const EditorMap& map, int s)
{
    QByteArray out;
    for (const EditorObj& o : map.objs[s])
        out += QByteArray::number(o.x) + ',' + QByteArray::number(o.y) + ',' + QByteArray::number(o.kind) + ';';
    for (const EditorEnemy& e : map.enemies[s])
        out += QByteArray::number(e.x) + ',' + QByteArray::number(e.y) + ',' + QByteArray::number(e.kind) + ';';
    return out + QByteArray::number(map.startPos[s].x) + ',' + QByteArray::number(map.startPos[s].y);
}

QByteArray image(const EditorMap& map, const KindTables& kinds)
{
    QByteArray out = MapFileBytes(map, kinds);
    for (int s = 0; s < kStageSlots; ++s) {
        const EditorStage& st = map.stages[s];
        out += QStringLiteral("|%1|%2|%3|%4|%5|").arg(st.title, st.music, st.bgUpper, st.bgLower).arg(st.gravity).toUtf8();
        out += content(map, s);
    }
    return out;
}

// Three stages with objects, enemies of two heights and start positions, then stage 5 after an
// empty stage 4.
void fillFixture(EditorMap& map)
{
    for (int s = 0; s < 3; ++s) {
        map.stages[s].title = QStringLiteral("s%1").arg(s + 1);
        for (int c = 0; c < 6; ++c)
            PlaceMapObj(map, s, 32 * c, 32 * (5 + s), c % 3);
        PlaceEnemy(map, s, 64, 96, 0, 32);
        PlaceEnemy(map, s, 128, 96, 1, 48);
        SetStartPos(map, s, 32 * s, 128);
    }
    PlaceMapObj(map, 4, 0, 0, 2);
}

StageContent strokeStart(MapDocument& doc, int stage) { return TakeContent(doc.map(), stage); }

}  // namespace

class TestEditorUndo : public QObject {
    Q_OBJECT
private slots:
    void editsUndoAndRedoExactly_data();
    void editsUndoAndRedoExactly();
    void modifiedFlagFollowsTheHistory();
    void shiftTicksOfOnePressAreOneStep();
    void fillAtTheEdgesAndLimits_data();
    void fillAtTheEdgesAndLimits();
    void pasteKeepsPlacesAndStopsAtTheLimits();
    void stageListStaysWithinTwentyStages();
    void newAndCopiedStagesGetTitlesOfTheirOwn_data();
    void newAndCopiedStagesGetTitlesOfTheirOwn();
    void stageListEditsShowTheirStage_data();
    void stageListEditsShowTheirStage();
    void stageListEditsCarryTheWholeStage_data();
    void stageListEditsCarryTheWholeStage();
    void spanHoldsBothCornersInAnyOrder_data();
    void spanHoldsBothCornersInAnyOrder();
    void dragLinesLeaveNoGap_data();
    void dragLinesLeaveNoGap();
    void solverOutput_data();
    void solverOutput();
    void replayScriptTakesShotsAtAnEvenPace();
    void replayShotsAreNumberedAndStopAtTheLimit_data();
    void replayShotsAreNumberedAndStopAtTheLimit();
};

void TestEditorUndo::editsUndoAndRedoExactly_data()
{
    QTest::addColumn<Edit>("edit");
    auto row = [](const char* name, Edit e) { QTest::newRow(name) << e; };
    row("stroke placing, replacing and erasing", [](MapDocument& doc, const KindTables&) {
        const StageContent before = strokeStart(doc, 1);
        for (const QPoint& c : CellsOnLine({0, 0}, {5, 2}))
            PlaceMapObj(doc.map(), 1, 32 * c.x(), 32 * c.y(), 1);
        PlaceMapObj(doc.map(), 1, 0, 32 * 6, 2);  // replaces a letter
        EraseAt(doc.map(), 1, 64, 96, 32);  // an enemy
        EraseAt(doc.map(), 1, 32, 32 * 6, 32);  // an object, freeing a slot in the middle
        doc.push(new PaintCommand(doc, 1, before, QStringLiteral("stroke")));
    });
    row("stroke setting the start position", [](MapDocument& doc, const KindTables&) {
        const StageContent before = strokeStart(doc, 0);
        SetStartPos(doc.map(), 0, 320, 64);
        doc.push(new PaintCommand(doc, 0, before, QStringLiteral("start")));
    });
    row("stroke moving the start position only downwards", [](MapDocument& doc, const KindTables&) {
        const StageContent before = strokeStart(doc, 0);
        SetStartPos(doc.map(), 0, doc.map().startPos[0].x, 320);
        doc.push(new PaintCommand(doc, 0, before, QStringLiteral("start")));
    });
    row("stroke moving the start position only sideways", [](MapDocument& doc, const KindTables&) {
        const StageContent before = strokeStart(doc, 2);
        SetStartPos(doc.map(), 2, 0, doc.map().startPos[2].y + kCell);
        doc.push(new PaintCommand(doc, 2, before, QStringLiteral("start")));
    });
    row("fill with objects over objects", [](MapDocument& doc, const KindTables& k) {
        doc.push(new FillCommand(doc, k, 0, QRect(2, 4, 4, 3), {FillWith::MapObject, 1, 32}));
    });
    row("fill with tall enemies", [](MapDocument& doc, const KindTables& k) {
        doc.push(new FillCommand(doc, k, 2, QRect(0, 0, 3, 2), {FillWith::Enemy, 1, 48}));
    });
    row("erase a rectangle", [](MapDocument& doc, const KindTables& k) {
        doc.push(new FillCommand(doc, k, 0, QRect(1, 2, 4, 4), {FillWith::Erase, 0, 32}));
    });
    row("cut", [](MapDocument& doc, const KindTables& k) { doc.push(new CutCommand(doc, k, 1, QRect(0, 0, 3, 8))); });
    row("paste over other things", [](MapDocument& doc, const KindTables& k) {
        const Clip clip = CopyArea(doc.map(), k, 0, QRect(0, 2, 5, 4));
        doc.push(new PasteCommand(doc, 1, clip, QPoint(64, 160)));
    });
    row("shift, three ticks", [](MapDocument& doc, const KindTables&) {
        doc.push(new ShiftCommand(doc, 2, 1, 0, 1));
        doc.push(new ShiftCommand(doc, 2, 0, -1, 1));
        doc.push(new ShiftCommand(doc, 2, 1, 0, 1));
    });
    row("properties", [](MapDocument& doc, const KindTables&) {
        EditorStage header = doc.map().stages[1];
        header.title = QStringLiteral("renamed");
        header.gravity = 7;
        MapHeader global = doc.map().mapHeader;
        global.lives = 3;
        doc.push(new PropertiesCommand(doc, 1, header, global));
    });
    row("properties: only the lower background", [](MapDocument& doc, const KindTables&) {
        EditorStage header = doc.map().stages[2];
        header.bgLower = QStringLiteral("back02_b.bmp");
        doc.push(new PropertiesCommand(doc, 2, header, doc.map().mapHeader));
    });
    row("properties: only the upper background", [](MapDocument& doc, const KindTables&) {
        EditorStage header = doc.map().stages[0];
        header.bgUpper = QStringLiteral("back02_a.bmp");
        doc.push(new PropertiesCommand(doc, 0, header, doc.map().mapHeader));
    });
    row("insert an empty stage", [](MapDocument& doc, const KindTables&) { doc.push(new InsertStageCommand(doc, 1)); });
    row("duplicate a stage", [](MapDocument& doc, const KindTables&) { doc.push(new DuplicateStageCommand(doc, 0)); });
    row("delete a stage", [](MapDocument& doc, const KindTables&) { doc.push(new DeleteStageCommand(doc, 1)); });
    row("move a stage earlier", [](MapDocument& doc, const KindTables&) { doc.push(new MoveStageCommand(doc, 2, -1)); });
    row("move a stage later", [](MapDocument& doc, const KindTables&) {
        doc.push(new MoveStageCommand(doc, 0, 1));
    });
}

void TestEditorUndo::editsUndoAndRedoExactly()
{
    QFETCH(Edit, edit);
    const KindTables kinds = EditorFixture::kinds();
    MapDocument doc;
    fillFixture(doc.map());
    const QByteArray before = image(doc.map(), kinds);
    edit(doc, kinds);
    const QByteArray after = image(doc.map(), kinds);
    QVERIFY(after != before);
    QCOMPARE(doc.undoStack()->count(), 1);
    QVERIFY(doc.isModified());
    doc.undoStack()->undo();
    QCOMPARE(image(doc.map(), kinds), before);
    QVERIFY(!doc.isModified());
    doc.undoStack()->redo();
    QCOMPARE(image(doc.map(), kinds), after);
    doc.undoStack()->undo();
    QCOMPARE(image(doc.map(), kinds), before);
}

void TestEditorUndo::modifiedFlagFollowsTheHistory()
{
    MapDocument doc;
    QVERIFY(!doc.isModified());
    // A stroke that put the same letter where it already stood changed nothing.
    PlaceMapObj(doc.map(), 0, 0, 0, 1);
    doc.markSaved();
    StageContent before = TakeContent(doc.map(), 0);
    PlaceMapObj(doc.map(), 0, 0, 0, 1);
    QVERIFY(!doc.push(new PaintCommand(doc, 0, before, QStringLiteral("same"))));
    QCOMPARE(doc.undoStack()->count(), 0);
    QVERIFY(!doc.isModified());

    PlaceMapObj(doc.map(), 0, 32, 0, 2);
    QVERIFY(doc.push(new PaintCommand(doc, 0, before, QStringLiteral("place"))));
    QVERIFY(doc.isModified());
    doc.markSaved();
    QVERIFY(!doc.isModified());
    doc.undoStack()->undo();  // back before the save: differs from the file again
    QVERIFY(doc.isModified());
    doc.undoStack()->redo();
    QVERIFY(!doc.isModified());
    // Properties set to what they were are no change either.
    QVERIFY(!doc.push(new PropertiesCommand(doc, 0, doc.map().stages[0], doc.map().mapHeader)));
    doc.resetHistory();
    QVERIFY(!doc.isModified());
    QVERIFY(!doc.undoStack()->canUndo());
}

void TestEditorUndo::shiftTicksOfOnePressAreOneStep()
{
    MapDocument doc;
    PlaceMapObj(doc.map(), 0, 64, 64, 0);
    for (int i = 0; i < 5; ++i)
        doc.push(new ShiftCommand(doc, 0, 1, 0, 1));
    QCOMPARE(doc.undoStack()->count(), 1);
    QCOMPARE(doc.map().objs[0][0].x, 64 + 5 * 32);
    doc.push(new ShiftCommand(doc, 0, 0, 1, 2));  // the next press
    QCOMPARE(doc.undoStack()->count(), 2);
    doc.undoStack()->undo();
    doc.undoStack()->undo();
    QCOMPARE(QPoint(doc.map().objs[0][0].x, doc.map().objs[0][0].y), QPoint(64, 64));
    QVERIFY(!doc.isModified());
    // There and back within one press leaves nothing to undo.
    doc.undoStack()->clear();
    doc.push(new ShiftCommand(doc, 0, 1, 0, 3));
    doc.push(new ShiftCommand(doc, 0, -1, 0, 3));
    QCOMPARE(doc.undoStack()->count(), 0);
    QVERIFY(!doc.isModified());
}

void TestEditorUndo::fillAtTheEdgesAndLimits_data()
{
    QTest::addColumn<int>("usedObjs");  // objects already in the stage, far from the rectangle
    QTest::addColumn<int>("usedEnemies");
    QTest::addColumn<int>("what");
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<int>("missed");
    QTest::addColumn<int>("objsAfter");
    QTest::addColumn<int>("enemiesAfter");
    QTest::newRow("objects from the top-left corner") << 0 << 0 << int(FillWith::MapObject) << QRect(0, 0, 3, 2) << 0 << 6 << 0;
    QTest::newRow("objects up to the last free slot") << 998 << 0 << int(FillWith::MapObject) << QRect(0, 0, 5, 1) << 2 << 1001 << 0;
    QTest::newRow("objects into a full stage") << 1001 << 0 << int(FillWith::MapObject) << QRect(0, 0, 2, 2) << 4 << 1001 << 0;
    QTest::newRow("enemies up to the last free slot") << 0 << 68 << int(FillWith::Enemy) << QRect(0, 0, 2, 3) << 3 << 0 << 71;
    QTest::newRow("erasing in a full stage") << 1001 << 71 << int(FillWith::Erase) << QRect(0, 89, 10, 2) << 0 << 981 << 71;
}

void TestEditorUndo::fillAtTheEdgesAndLimits()
{
    QFETCH(int, usedObjs);
    QFETCH(int, usedEnemies);
    QFETCH(int, what);
    QFETCH(QRect, cells);
    const KindTables kinds = EditorFixture::kinds();
    MapDocument doc;
    // Objects fill rows 89, 90 and 91 from column 0 on, 500 a row.
    for (int i = 0; i < usedObjs; ++i)
        QVERIFY(PlaceMapObj(doc.map(), 0, 32 * (i % 500), 32 * (89 + i / 500), 0));
    for (int i = 0; i < usedEnemies; ++i)
        QVERIFY(PlaceEnemy(doc.map(), 0, 32 * (100 + i), 32 * 40, 0, 32));
    const QByteArray before = image(doc.map(), kinds);
    auto* fill = new FillCommand(doc, kinds, 0, cells, {FillWith::What(what), 2, 32});
    QTEST(fill->missed(), "missed");
    doc.push(fill);
    int objs = 0;
    int enemies = 0;
    for (const EditorObj& o : doc.map().objs[0])
        objs += o.kind != -1;
    for (const EditorEnemy& e : doc.map().enemies[0])
        enemies += e.kind != -1;
    QTEST(objs, "objsAfter");
    QTEST(enemies, "enemiesAfter");
    // The cells filled first are the top row's, left to right.
    if (what == FillWith::MapObject && objs > usedObjs)
        QVERIFY(FindMapObj(doc.map(), 0, 32 * cells.left(), 32 * cells.top()) >= 0);
    doc.undoStack()->undo();
    QCOMPARE(image(doc.map(), kinds), before);
}

void TestEditorUndo::pasteKeepsPlacesAndStopsAtTheLimits()
{
    const KindTables kinds = EditorFixture::kinds();
    MapDocument doc;
    EditorMap& map = doc.map();
    PlaceMapObj(map, 0, 32, 64, 2);
    PlaceEnemy(map, 0, 64, 64, 1, 48);  // stands in row 2, stored 16 higher
    PlaceEnemy(map, 0, 96, 64, 2, 16);  // stands in row 2, stored 16 lower
    const Clip clip = CopyArea(map, kinds, 0, QRect(1, 2, 3, 1));
    QCOMPARE(clip.objs.size(), 1);
    QCOMPARE(clip.enemies.size(), 2);
    QCOMPARE(clip.cells, QSize(3, 1));

    // At the top-left corner every item keeps its place within the cells.
    doc.push(new PasteCommand(doc, 1, clip, QPoint(0, 0)));
    QCOMPARE(map.objs[1][0].kind, 2);
    QCOMPARE(QPoint(map.objs[1][0].x, map.objs[1][0].y), QPoint(0, 0));
    QCOMPARE(FindEnemy(map, 1, 32, 0, 48), 0);
    QCOMPARE(FindEnemy(map, 1, 64, 0, 16), 1);
    // Pasting the same again changes nothing and adds no step.
    QVERIFY(!doc.push(new PasteCommand(doc, 1, clip, QPoint(0, 0))));

    // Into a stage with one free slot of each table: one object and one enemy land.
    for (int i = 0; i < kObjSlots - 1; ++i)
        PlaceMapObj(map, 2, 32 * (i % 100), 32 * (10 + i / 100), 0);
    for (int i = 0; i < kEnemySlots - 1; ++i)
        PlaceEnemy(map, 2, 32 * i, 32 * 30, 0, 32);
    doc.markSaved();
    const QByteArray before = image(map, kinds);
    auto* paste = new PasteCommand(doc, 2, clip, QPoint(0, 0));
    QCOMPARE(paste->missed(), 1);
    doc.push(paste);
    QCOMPARE(map.objs[2][kObjSlots - 1].kind, 2);
    QCOMPARE(map.enemies[2][kEnemySlots - 1].kind, 1);
    doc.undoStack()->undo();
    QCOMPARE(image(map, kinds), before);
}

void TestEditorUndo::stageListStaysWithinTwentyStages()
{
    const KindTables kinds = EditorFixture::kinds();
    MapDocument doc;
    EditorMap& map = doc.map();
    fillFixture(map);
    QVERIFY(CanAddStage(map));
    // Inserting moves the stages on; the copy of a stage lands right after it.
    auto* insert = new InsertStageCommand(doc, 0);
    QCOMPARE(insert->shownAfter(), 0);
    doc.push(insert);
    QVERIFY(!StageHasContent(map, 0));
    QCOMPARE(map.stages[1].title, QStringLiteral("s1"));
    QCOMPARE(map.stages[0].title, DefaultStageTitle(0));
    auto* dup = new DuplicateStageCommand(doc, 1);
    QCOMPARE(dup->shownAfter(), 2);
    doc.push(dup);
    QCOMPARE(map.stages[1].title, QStringLiteral("s1"));
    QCOMPARE(map.stages[2].title, QStringLiteral("s1のコピー"));
    QCOMPARE(map.stages[3].title, QStringLiteral("s2"));
    QCOMPARE(image(map, kinds).count("s1"), 2);

    // With content in the 20th stage nothing more can be added; deleting makes room.
    PlaceMapObj(map, kEditableStages - 1, 0, 0, 0);
    QVERIFY(!CanAddStage(map));
    doc.push(new DeleteStageCommand(doc, kEditableStages - 1));
    QVERIFY(CanAddStage(map));
    QCOMPARE(map.stages[kEditableStages - 1].title, DefaultStageTitle(kEditableStages - 1));
    // The spare stage beyond the list is never touched.
    QVERIFY(!StageHasContent(map, kEditableStages));
    // The last stage moves earlier and back.
    PlaceMapObj(map, kEditableStages - 1, 0, 0, 1);
    doc.push(new MoveStageCommand(doc, kEditableStages - 1, -1));
    QVERIFY(StageHasContent(map, kEditableStages - 2));
    QVERIFY(!StageHasContent(map, kEditableStages - 1));
}

void TestEditorUndo::newAndCopiedStagesGetTitlesOfTheirOwn_data()
{
    QTest::addColumn<QStringList>("titles");  // of stages 1, 2, ... holding content
    QTest::addColumn<bool>("copy");  // duplicate stage 1, else insert before it
    QTest::addColumn<QString>("title");
    QTest::newRow("new: the first number is free") << QStringList{QStringLiteral("森")} << false << QStringLiteral("オリジナルステージ00");
    QTest::newRow("new: past the numbers in use")
        << QStringList{QStringLiteral("オリジナルステージ00"), QStringLiteral("オリジナルステージ01"), QStringLiteral("オリジナルステージ03")}
        << false << QStringLiteral("オリジナルステージ02");
    QTest::newRow("new: a title on an empty stage does not count")
        << QStringList{QStringLiteral("オリジナルステージ01")} << false << QStringLiteral("オリジナルステージ00");
    QTest::newRow("copy: the source's title and のコピー") << QStringList{QStringLiteral("森")} << true << QStringLiteral("森のコピー");
    QTest::newRow("copy: a second copy is numbered")
        << QStringList{QStringLiteral("森"), QStringLiteral("森のコピー")} << true << QStringLiteral("森のコピー2");
    QTest::newRow("copy: the numbers go on")
        << QStringList{QStringLiteral("森"), QStringLiteral("森のコピー"), QStringLiteral("森のコピー2")} << true << QStringLiteral("森のコピー3");
}

void TestEditorUndo::newAndCopiedStagesGetTitlesOfTheirOwn()
{
    QFETCH(QStringList, titles);
    QFETCH(bool, copy);
    QFETCH(QString, title);
    MapDocument doc;
    EditorMap& map = doc.map();
    for (int s = 0; s < titles.size(); ++s) {
        map.stages[s].title = titles[s];
        PlaceMapObj(map, s, 0, 0, 0);
    }
    // An empty stage far down carries a title the rows may name.
    map.stages[15].title = QStringLiteral("オリジナルステージ00");
    if (copy) {
        doc.push(new DuplicateStageCommand(doc, 0));
        QCOMPARE(map.stages[0].title, titles[0]);
        QCOMPARE(map.stages[1].title, title);
        QCOMPARE(TakeContent(map, 1).objs[0].kind, 0);
    } else {
        doc.push(new InsertStageCommand(doc, 0));
        QCOMPARE(map.stages[0].title, title);
        QCOMPARE(map.stages[1].title, titles[0]);
    }
    // The title is part of the step: undone, the old titles are back.
    doc.undoStack()->undo();
    for (int s = 0; s < titles.size(); ++s)
        QCOMPARE(map.stages[s].title, titles[s]);
}

void TestEditorUndo::stageListEditsShowTheirStage_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("shownDone");  // the stage shown after doing (and redoing) the edit
    QTest::addColumn<int>("shownUndone");  // after undoing it
    auto row = [](const char* name, Edit e, int done, int undone) { QTest::newRow(name) << e << done << undone; };
    row(
        "move the third stage earlier", [](MapDocument& doc, const KindTables&) { doc.push(new MoveStageCommand(doc, 2, -1)); }, 1, 2);
    row(
        "move the first stage later", [](MapDocument& doc, const KindTables&) { doc.push(new MoveStageCommand(doc, 0, 1)); }, 1, 0);
    row(
        "move the last stage earlier",
        [](MapDocument& doc, const KindTables&) { doc.push(new MoveStageCommand(doc, kEditableStages - 1, -1)); },
        kEditableStages - 2, kEditableStages - 1);
    row(
        "insert before the second", [](MapDocument& doc, const KindTables&) { doc.push(new InsertStageCommand(doc, 1)); }, 1, 1);
    row(
        "duplicate the second", [](MapDocument& doc, const KindTables&) { doc.push(new DuplicateStageCommand(doc, 1)); }, 2, 1);
    row(
        "delete the third", [](MapDocument& doc, const KindTables&) { doc.push(new DeleteStageCommand(doc, 2)); }, 2, 2);
}

void TestEditorUndo::stageListEditsShowTheirStage()
{
    QFETCH(Edit, edit);
    QFETCH(int, shownDone);
    QFETCH(int, shownUndone);
    const KindTables kinds = EditorFixture::kinds();
    MapDocument doc;
    fillFixture(doc.map());
    QSignalSpy shown(&doc, &MapDocument::stageTouched);
    edit(doc, kinds);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.takeFirst().at(0).toInt(), shownDone);
    doc.undoStack()->undo();
    QCOMPARE(shown.takeFirst().at(0).toInt(), shownUndone);
    doc.undoStack()->redo();
    QCOMPARE(shown.takeFirst().at(0).toInt(), shownDone);
}

void TestEditorUndo::stageListEditsCarryTheWholeStage_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("from");  // a stage before the edit
    QTest::addColumn<int>("to");  // where its objects, enemies and start position are after it
    auto row = [](const char* name, Edit e, int from, int to) { QTest::newRow(name) << e << from << to; };
    const Edit earlier = [](MapDocument& doc, const KindTables&) { doc.push(new MoveStageCommand(doc, 2, -1)); };
    const Edit later = [](MapDocument& doc, const KindTables&) { doc.push(new MoveStageCommand(doc, 0, 1)); };
    const Edit duplicate = [](MapDocument& doc, const KindTables&) { doc.push(new DuplicateStageCommand(doc, 1)); };
    const Edit remove = [](MapDocument& doc, const KindTables&) { doc.push(new DeleteStageCommand(doc, 1)); };
    const Edit insert = [](MapDocument& doc, const KindTables&) { doc.push(new InsertStageCommand(doc, 0)); };
    row("moved earlier: the stage moved", earlier, 2, 1);
    row("moved earlier: its neighbour", earlier, 1, 2);
    row("moved later: the stage moved", later, 0, 1);
    row("moved later: its neighbour", later, 1, 0);
    row("duplicated: the copy", duplicate, 1, 2);
    row("duplicated: the stage after it", duplicate, 2, 3);
    row("deleted: the stage after it", remove, 2, 1);
    row("deleted: the last of the list", remove, 4, 3);
    row("inserted at the first: the first", insert, 0, 1);
    row("inserted at the first: the third", insert, 2, 3);
}

void TestEditorUndo::stageListEditsCarryTheWholeStage()
{
    QFETCH(Edit, edit);
    QFETCH(int, from);
    QFETCH(int, to);
    const KindTables kinds = EditorFixture::kinds();
    MapDocument doc;
    fillFixture(doc.map());
    const QByteArray before = content(doc.map(), from);
    const QByteArray unchanged = content(doc.map(), to);
    QVERIFY(before != unchanged);
    edit(doc, kinds);
    QCOMPARE(content(doc.map(), to), before);
    doc.undoStack()->undo();
    QCOMPARE(content(doc.map(), to), unchanged);
}

void TestEditorUndo::spanHoldsBothCornersInAnyOrder_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("down and right") << QPoint(2, 1) << QPoint(5, 3);
    QTest::newRow("up and left") << QPoint(5, 3) << QPoint(2, 1);
    QTest::newRow("down and left") << QPoint(5, 1) << QPoint(2, 3);
    QTest::newRow("up and right") << QPoint(2, 3) << QPoint(5, 1);
}

void TestEditorUndo::spanHoldsBothCornersInAnyOrder()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QCOMPARE(CellSpan(from, to), QRect(2, 1, 4, 3));
    QCOMPARE(CellSpan(to, to), QRect(to, QSize(1, 1)));
    QCOMPARE(CellSpan(QPoint(-1, 0), QPoint(-3, 0)), QRect(-3, 0, 3, 1));
}

void TestEditorUndo::dragLinesLeaveNoGap_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("one cell") << QPoint(3, 3) << QPoint(3, 3);
    QTest::newRow("right") << QPoint(0, 0) << QPoint(9, 0);
    QTest::newRow("up") << QPoint(2, 8) << QPoint(2, 1);
    QTest::newRow("shallow, leftwards") << QPoint(12, 4) << QPoint(1, 1);
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(2, 11);
    QTest::newRow("diagonal") << QPoint(5, 5) << QPoint(0, 0);
}

void TestEditorUndo::dragLinesLeaveNoGap()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const QList<QPoint> cells = CellsOnLine(from, to);
    QCOMPARE(cells.first(), from);
    QCOMPARE(cells.last(), to);
    QCOMPARE(cells.size(), std::max(qAbs(to.x() - from.x()), qAbs(to.y() - from.y())) + 1);
    for (int i = 1; i < cells.size(); ++i) {
        const QPoint step = cells[i] - cells[i - 1];
        QVERIFY(qAbs(step.x()) <= 1 && qAbs(step.y()) <= 1 && step != QPoint());
    }
    // The line is the same cells drawn either way.
    QList<QPoint> back = CellsOnLine(to, from);
    std::reverse(back.begin(), back.end());
    QCOMPARE(back.size(), cells.size());
}

void TestEditorUndo::solverOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QPoint>("furthest");  // (-1, -1) for none
    QTest::addColumn<QPoint>("window");  // (-1, -1) for none
    QTest::addColumn<int>("windowFrames");
    QTest::addColumn<qint64>("seed");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("notFinished");
    const QPoint none(-1, -1);
    QTest::newRow("finished for every seed")
        << QStringLiteral("stage 2: not finished for 1 of 16 starts (16 seeds): seed 5; 1 frames searched, 0.1 s wall; furthest 1,1\n"
                          "  seed 5: unfinishable (search exhausted), 1 frames searched, 0.1 s wall; furthest 1,1\n"
                          "stage 3: finished for every start (16 seeds): game time 23.40 s, 1404 frames in the run, 123456 "
                          "frames searched, 2.1 s wall; jumps 12, dash yes, charged shot no, spring no, switch no, hits 2, least "
                          "hp 3; window 4 frames at 1184,-256 (column 37, X down), seed 2654435770\n")
        << 3 << true << int(SolverResult::Finished) << 23.4 << QString() << none << QPoint(1184, -256) << 4
        << qint64(2654435770) << 16 << 0;
    QTest::newRow("finished for every facing, nothing to time")
        << QStringLiteral("stage 1: finished for every start (every facing: 4 combinations): game time 1.50 s, 88 frames in "
                          "the run, 1000 frames searched, 0.1 s wall; jumps 0, dash no, charged shot no, spring no, switch no, "
                          "hits 0, least hp 83; no key change to time, seed 7\n")
        << 1 << true << int(SolverResult::Finished) << 1.5 << QString() << none << none << 0 << qint64(7) << 4 << 0;
    QTest::newRow("a window of one frame")
        << QStringLiteral("stage 4: finished for every start (seed 9): game time 2.00 s, 1 frames in the run, 9 frames "
                          "searched, 0.0 s wall; hits 0, least hp 83; window 1 frame at 0,32 (column 0, X up), seed 9\n")
        << 4 << true << int(SolverResult::Finished) << 2.0 << QString() << none << QPoint(0, 32) << 1 << qint64(9) << 1 << 0;
    QTest::newRow("not finished for some seeds")
        << QStringLiteral("stage 5: not finished for 2 of 16 starts (16 seeds): seeds 1013904243, 9; 3000 frames searched, "
                          "9.0 s wall; furthest 800,200\n"
                          "  seed 1013904243: unfinishable (search exhausted), 1000 frames searched, 0.1 s wall; furthest 800,200\n"
                          "  seed 9: not finished within the budget, 2000 frames searched, 9.0 s wall; furthest 900,100\n")
        << 5 << true << int(SolverResult::OverBudget) << 0.0 << QString() << QPoint(800, 200) << none << 0
        << qint64(1013904243) << 16 << 2;
    QTest::newRow("unfair")
        << QStringLiteral("stage 6: not finished for 1 of 2 starts (every facing: 2 combinations): seed 3; 10 frames "
                          "searched, 1.0 s wall; window 2 frames at 96,320 (column 3, X down)\n"
                          "  seed 3: unfair (window 2 frames at 96,320 (column 3, X down), under 3), 5 frames searched, 0.5 s wall\n")
        << 6 << true << int(SolverResult::OverBudget) << 0.0 << QString() << none << QPoint(96, 320) << 2 << qint64(3) << 2
        << 1;
    QTest::newRow("unfinishable for every start")
        << QStringLiteral("stage 7: unfinishable for every start (2 seeds): seeds 1, 2654435770; 20 frames searched, 1.0 s "
                          "wall; furthest 274,160\n"
                          "  seed 1: unfinishable (search exhausted), 10 frames searched, 0.5 s wall; furthest 274,160\n"
                          "  seed 2654435770: unfinishable (search exhausted), 10 frames searched, 0.5 s wall; furthest 300,160\n")
        << 7 << true << int(SolverResult::Unfinishable) << 0.0 << QStringLiteral("search exhausted") << QPoint(274, 160)
        << none << 0 << qint64(1) << 2 << 2;
    QTest::newRow("no start marker")
        << QStringLiteral("stage 1: unfinishable (no start marker), 0 frames searched, 0.0 s wall; furthest 1234,345\n")
        << 1 << true << int(SolverResult::Unfinishable) << 0.0 << QStringLiteral("no start marker") << QPoint(1234, 345)
        << none << 0 << qint64(1) << 1 << 0;
    QTest::newRow("another stage's line only")
        << QStringLiteral("stage 13: finished for every start (16 seeds): game time 1.00 s\n") << 1 << false << 0 << 0.0
        << QString() << none << none << 0 << qint64(1) << 1 << 0;
    QTest::newRow("a start's line is not a stage's")
        << QStringLiteral("  seed 1: unfinishable (search exhausted), 10 frames searched; furthest 1,1\n") << 1 << false << 0
        << 0.0 << QString() << none << none << 0 << qint64(1) << 1 << 0;
    QTest::newRow("not a result") << QStringLiteral("usage: pipola-solve FILE\n") << 1 << false << 0 << 0.0 << QString()
                                  << none << none << 0 << qint64(1) << 1 << 0;
}

void TestEditorUndo::solverOutput()
{
    QFETCH(QString, output);
    QFETCH(int, stage);
    QFETCH(QPoint, furthest);
    QFETCH(QPoint, window);
    SolverResult r;
    QTEST(ParseSolverOutput(output, stage, r), "found");
    if (!ParseSolverOutput(output, stage, r))
        return;
    QTEST(int(r.outcome), "outcome");
    QTEST(r.gameSeconds, "seconds");
    QTEST(r.reason, "reason");
    QCOMPARE(r.hasFurthest, furthest != QPoint(-1, -1));
    if (r.hasFurthest)
        QCOMPARE(r.furthest, furthest);
    QCOMPARE(r.hasWindow, window != QPoint(-1, -1));
    if (r.hasWindow) {
        QCOMPARE(r.window, window);
        QTEST(r.windowFrames, "windowFrames");
    }
    QTEST(r.seed, "seed");
    QTEST(r.starts, "starts");
    QTEST(r.startsNotFinished, "notFinished");

    qint64 searched = 0;
    qint64 budget = 0;
    QVERIFY(ParseSolverProgress(QStringLiteral("progress 3 120000 3000000\n"), searched, budget));
    QCOMPARE(searched, 120000);
    QCOMPARE(budget, 3000000);
    QVERIFY(!ParseSolverProgress(QStringLiteral("progress 3 many 3000000"), searched, budget));
}

void TestEditorUndo::replayScriptTakesShotsAtAnEvenPace()
{
    const QByteArray script = "stage pipoedit-x.dat:2\nwait 0\ndown Right\nwait 250\nup Right\nwait 30\nwait 40\ndump out.json\n";
    const QByteArray out = AddReplayShots(script, QStringLiteral("/tmp/s"), 100, 3);
    const QList<QByteArray> lines = out.trimmed().split('\n');
    QCOMPARE(lines.first(), QByteArray("stage pipoedit-x.dat:2"));
    QVERIFY(!out.contains("dump"));
    int waited = 0;
    int sinceShot = 0;
    QStringList shots;
    for (const QByteArray& l : lines) {
        if (l.startsWith("wait ")) {
            waited += l.mid(5).toInt();
            sinceShot += l.mid(5).toInt();
        } else if (l.startsWith("shot ")) {
            QCOMPARE(sinceShot, 100);
            sinceShot = 0;
            shots << QString::fromUtf8(l.mid(5));
        }
    }
    // The play takes as long as before; three shots, the last one cut off by the limit.
    QCOMPARE(waited, 320);
    QCOMPARE(shots, QStringList({QStringLiteral("/tmp/s/shot-00000.bmp"), QStringLiteral("/tmp/s/shot-00001.bmp"),
                                 QStringLiteral("/tmp/s/shot-00002.bmp")}));
    // Key changes stay between the waits they came between.
    QVERIFY(out.indexOf("up Right") > out.indexOf("shot /tmp/s/shot-00001.bmp"));
}

void TestEditorUndo::replayShotsAreNumberedAndStopAtTheLimit_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("maxShots");
    QTest::addColumn<QStringList>("shots");  // the first and the last shot taken
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("tail");  // how the script ends
    const QString a = QStringLiteral("/tmp/s/shot-00000.bmp");
    // One shot every 100 ms.
    QTest::newRow("more than nine shots, numbered in tens")
        << QByteArray("wait 0\nwait 1200\n") << 20 << QStringList({a, QStringLiteral("/tmp/s/shot-00011.bmp")}) << 12
        << QByteArray("wait 100\nshot /tmp/s/shot-00011.bmp\n");
    QTest::newRow("the limit reached: later waits stay whole")
        << QByteArray("wait 0\nwait 300\nwait 250\nup Left\n") << 3 << QStringList({a, QStringLiteral("/tmp/s/shot-00002.bmp")}) << 3
        << QByteArray("shot /tmp/s/shot-00002.bmp\nwait 250\nup Left\n");
    QTest::newRow("one shot short of the limit")
        << QByteArray("wait 0\nwait 300\nwait 250\n") << 4 << QStringList({a, QStringLiteral("/tmp/s/shot-00003.bmp")}) << 4
        << QByteArray("shot /tmp/s/shot-00003.bmp\nwait 100\nwait 50\n");
    QTest::newRow("no shot allowed") << QByteArray("wait 0\nwait 300\n") << 0 << QStringList() << 0 << QByteArray("wait 0\nwait 300\n");
}

void TestEditorUndo::replayShotsAreNumberedAndStopAtTheLimit()
{
    QFETCH(QByteArray, script);
    QFETCH(int, maxShots);
    QFETCH(QStringList, shots);
    QFETCH(int, count);
    QFETCH(QByteArray, tail);
    // Compared without the blank line the script's own last line end leaves.
    const QByteArray out = AddReplayShots(script, QStringLiteral("/tmp/s"), 100, maxShots).trimmed() + '\n';
    QStringList taken;
    for (const QByteArray& l : out.split('\n'))
        if (l.startsWith("shot "))
            taken << QString::fromUtf8(l.mid(5));
    QCOMPARE(taken.size(), count);
    if (!shots.isEmpty())
        QCOMPARE(QStringList({taken.first(), taken.last()}), shots);
    QVERIFY2(out.endsWith(tail), out.constData());
}

QTEST_GUILESS_MAIN(TestEditorUndo)
#include "test_editor_undo.moc"
