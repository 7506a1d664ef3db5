// The canvas's tools without a window: strokes pressed, moved and released on a map document,
// the undo step each makes, the tool a stroke gets from the chosen tool and the modifier keys,
// cancelling, the fill's preview and its report of cells without room, and right-click picking.

#include "editor_fixture.h"

#include "model/map_file.h"
#include "ui/tools/fill_tool.h"
#include "ui/tools/tool_manager.h"

#include <QPainter>
#include <QtTest>

using namespace pipoedit;

Q_DECLARE_METATYPE(ToolId)

namespace {

// A stage's content in a form a row can spell out: objects "O col,row=kind", enemies
// "E x,y=kind" (map pixels), the start position "S x,y", in slot order.
QString describe(const EditorMap& map, int stage)
{
    QStringList parts;
    for (const EditorObj& o : map.objs[stage])
        if (o.kind != -1)
            parts << QStringLiteral("O %1,%2=%3").arg(o.x / kCell).arg(o.y / kCell).arg(QChar('A' + o.kind));
    for (const EditorEnemy& e : map.enemies[stage])
        if (e.kind != -1)
            parts << QStringLiteral("E %1,%2=%3").arg(e.x).arg(e.y).arg(QChar('a' + e.kind));
    parts << QStringLiteral("S %1,%2").arg(map.startPos[stage].x).arg(map.startPos[stage].y);
    return parts.join(QStringLiteral("; "));
}

// Stage 1 (index 1, so that a stroke on the wrong stage shows) holds a "B" in cell (3, 0), a
// 48-high "b" standing in cell (5, 2) and its start marker in cell (0, 1).
struct Desk {
    Desk()
    {
        EditorMap& map = doc.map();
        PlaceMapObj(map, 1, 3 * kCell, 0, 1);
        PlaceEnemy(map, 1, 5 * kCell, 2 * kCell, 1, 48);
        SetStartPos(map, 1, 0, kCell);
        ToolContext& ctx = tools.context();
        ctx.stage = 1;
        ctx.objKind = 0;
        ctx.enemyKind = 0;
    }
    // Press at the first cell, move through the others, release.
    std::unique_ptr<QUndoCommand> stroke(const QList<QPoint>& cells, Qt::KeyboardModifiers mods = {})
    {
        tools.press(cells.first(), mods);
        for (const QPoint& c : cells.mid(1))
            tools.move(c);
        return tools.release();
    }
    KindTables kinds = EditorFixture::kinds();
    MapDocument doc;
    ToolManager tools{doc, kinds};
};

const QString kStart = QStringLiteral("O 3,0=B; E 160,48=b; S 0,0");

}  // namespace

class TestEditorTools : public QObject {
    Q_OBJECT
private slots:
    void strokesEditTheMapAsOneUndoStep_data();
    void strokesEditTheMapAsOneUndoStep();
    void strokeToolFollowsTheChoiceAndTheKeys_data();
    void strokeToolFollowsTheChoiceAndTheKeys();
    void cancelLeavesTheMapAsBeforeThePress_data();
    void cancelLeavesTheMapAsBeforeThePress();
    void oneStrokeAtATimeAndStrokesEndTheSelection();
    void fillShowsItsRectangleWhileDragging();
    void fillWithoutRoomSaysHowManyCellsMissed_data();
    void fillWithoutRoomSaysHowManyCellsMissed();
    void rightClickPicksTheKindUnderTheMouse_data();
    void rightClickPicksTheKindUnderTheMouse();
};

void TestEditorTools::strokesEditTheMapAsOneUndoStep_data()
{
    QTest::addColumn<ToolId>("tool");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("objKind");
    QTest::addColumn<int>("enemyKind");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::addColumn<QString>("after");  // the stage after the release
    QTest::addColumn<QString>("undoText");  // empty: the stroke makes no undo step
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("objects along a fast drag, replacing the B")
        << ToolId::MapObject << none << 0 << 0 << QList<QPoint>{{0, 0}, {3, 0}}
        << QStringLiteral("O 3,0=A; O 0,0=A; O 1,0=A; O 2,0=A; E 160,48=b; S 0,0") << QStringLiteral("オブジェクトの配置");
    QTest::newRow("a click on the same letter changes nothing")
        << ToolId::MapObject << none << 1 << 0 << QList<QPoint>{{3, 0}} << kStart << QString();
    QTest::newRow("no kind in the palette places nothing")
        << ToolId::MapObject << none << -1 << 0 << QList<QPoint>{{0, 0}, {2, 0}} << kStart << QString();
    QTest::newRow("tall enemies stand on their cells' bottoms")
        << ToolId::Enemy << none << 0 << 1 << QList<QPoint>{{0, 4}, {1, 4}}
        << QStringLiteral("O 3,0=B; E 160,48=b; E 0,112=b; E 32,112=b; S 0,0") << QStringLiteral("敵の配置");
    QTest::newRow("the start position takes the drag's last cell")
        << ToolId::StartPosition << none << 0 << 0 << QList<QPoint>{{2, 3}, {4, 3}}
        << QStringLiteral("O 3,0=B; E 160,48=b; S 128,64") << QStringLiteral("スタートポジション");
    QTest::newRow("start position moved only downwards")
        << ToolId::StartPosition << none << 0 << 0 << QList<QPoint>{{0, 7}}
        << QStringLiteral("O 3,0=B; E 160,48=b; S 0,192") << QStringLiteral("スタートポジション");
    QTest::newRow("erase finds the enemy by the palette's height")
        << ToolId::Erase << none << 0 << 1 << QList<QPoint>{{5, 2}, {3, 0}}
        << QStringLiteral("S 0,0") << QStringLiteral("消去");
    QTest::newRow("erase with another height leaves the enemy")
        << ToolId::Erase << none << 0 << 0 << QList<QPoint>{{5, 2}} << kStart << QString();
    QTest::newRow("Shift+drag fills the rectangle, corners included")
        << ToolId::MapObject << shift << 2 << 0 << QList<QPoint>{{2, 1}, {1, 0}, {3, 0}}
        << QStringLiteral("O 3,0=C; O 2,0=C; O 2,1=C; O 3,1=C; E 160,48=b; S 0,0") << QStringLiteral("範囲の塗りつぶし");
    QTest::newRow("Shift+drag with the eraser clears the rectangle")
        << ToolId::Erase << shift << 0 << 0 << QList<QPoint>{{5, 2}, {3, 0}}
        << QStringLiteral("S 0,0") << QStringLiteral("範囲の消去");
    QTest::newRow("Shift+drag with enemies fills with enemies")
        << ToolId::Enemy << shift << 0 << 2 << QList<QPoint>{{0, 5}, {1, 5}}
        << QStringLiteral("O 3,0=B; E 160,48=b; E 0,176=c; E 32,176=c; S 0,0") << QStringLiteral("範囲の塗りつぶし");
    QTest::newRow("Shift+drag with the first enemy kind fills with it")
        << ToolId::Enemy << shift << 0 << 0 << QList<QPoint>{{0, 5}} << QStringLiteral("O 3,0=B; E 160,48=b; E 0,160=a; S 0,0")
        << QStringLiteral("範囲の塗りつぶし");
    QTest::newRow("Shift+drag with the start position sets it")
        << ToolId::StartPosition << shift << 0 << 0 << QList<QPoint>{{1, 2}, {2, 2}}
        << QStringLiteral("O 3,0=B; E 160,48=b; S 64,32") << QStringLiteral("スタートポジション");
    QTest::newRow("Shift+drag without a kind does nothing")
        << ToolId::MapObject << shift << -1 << 0 << QList<QPoint>{{0, 0}, {2, 2}} << kStart << QString();
    QTest::newRow("Ctrl+drag selects and edits nothing")
        << ToolId::Erase << int(Qt::ControlModifier) << 0 << 1 << QList<QPoint>{{3, 0}, {5, 2}} << kStart << QString();
    QTest::newRow("the fill tool fills without a key")
        << ToolId::Fill << none << 0 << 0 << QList<QPoint>{{0, 2}, {0, 3}}
        << QStringLiteral("O 3,0=B; O 0,2=A; O 0,3=A; E 160,48=b; S 0,0") << QStringLiteral("範囲の塗りつぶし");
    QTest::newRow("the selection tool selects")
        << ToolId::Select << none << 0 << 0 << QList<QPoint>{{0, 0}, {2, 2}} << kStart << QString();
}

void TestEditorTools::strokesEditTheMapAsOneUndoStep()
{
    QFETCH(ToolId, tool);
    QFETCH(int, mods);
    QFETCH(int, objKind);
    QFETCH(int, enemyKind);
    QFETCH(QList<QPoint>, cells);
    QFETCH(QString, after);
    QFETCH(QString, undoText);
    Desk d;
    // A palette tool is chosen first, as the fill fills with its kind.
    d.tools.choose(tool == ToolId::Fill || tool == ToolId::Select ? ToolId::MapObject : tool);
    d.tools.choose(tool);
    d.tools.context().objKind = objKind;
    d.tools.context().enemyKind = enemyKind;
    const QByteArray before = MapFileBytes(d.doc.map(), d.kinds);
    QCOMPARE(describe(d.doc.map(), 1), kStart);

    std::unique_ptr<QUndoCommand> command = d.stroke(cells, Qt::KeyboardModifiers(mods));
    QVERIFY(!d.tools.stroke());
    QCOMPARE(command != nullptr, !undoText.isEmpty());
    if (!command) {
        QCOMPARE(describe(d.doc.map(), 1), after);
        return;
    }
    QCOMPARE(command->text(), undoText);
    // Pushed, the stroke is one step (a live stroke is on the map already, a fill lands now):
    // undo puts the stage back, redo does it again.
    QVERIFY(d.doc.push(command.release()));
    QCOMPARE(describe(d.doc.map(), 1), after);
    QVERIFY(!StageHasContent(d.doc.map(), 0));
    QCOMPARE(d.doc.undoStack()->count(), 1);
    d.doc.undoStack()->undo();
    QCOMPARE(MapFileBytes(d.doc.map(), d.kinds), before);
    QCOMPARE(describe(d.doc.map(), 1), kStart);
    d.doc.undoStack()->redo();
    QCOMPARE(describe(d.doc.map(), 1), after);
}

void TestEditorTools::strokeToolFollowsTheChoiceAndTheKeys_data()
{
    QTest::addColumn<ToolId>("palette");  // the radio buttons' tool
    QTest::addColumn<ToolId>("chosen");  // then chosen in the tool bar
    QTest::addColumn<int>("objKind");
    QTest::addColumn<int>("mods");
    QTest::addColumn<ToolId>("stroke");
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    auto row = [](const char* name, ToolId palette, ToolId chosen, int objKind, int mods, ToolId stroke) {
        QTest::newRow(name) << palette << chosen << objKind << mods << stroke;
    };
    row("plain drag: the palette tool", ToolId::Enemy, ToolId::Enemy, 0, none, ToolId::Enemy);
    row("Ctrl: the selection", ToolId::MapObject, ToolId::MapObject, 0, ctrl, ToolId::Select);
    row("Shift: the fill", ToolId::MapObject, ToolId::MapObject, 0, shift, ToolId::Fill);
    row("Ctrl wins over Shift", ToolId::MapObject, ToolId::MapObject, 0, ctrl | shift, ToolId::Select);
    row("Shift with the eraser: the fill", ToolId::Erase, ToolId::Erase, -1, shift, ToolId::Fill);
    row("Shift with no kind: the palette tool", ToolId::MapObject, ToolId::MapObject, -1, shift, ToolId::MapObject);
    row("Shift with the start position: the palette tool", ToolId::StartPosition, ToolId::StartPosition, 0, shift, ToolId::StartPosition);
    row("fill chosen: plain drag fills", ToolId::MapObject, ToolId::Fill, 0, none, ToolId::Fill);
    row("fill chosen, nothing to fill with", ToolId::StartPosition, ToolId::Fill, 0, none, ToolId::StartPosition);
    row("fill chosen, Ctrl selects", ToolId::MapObject, ToolId::Fill, 0, ctrl, ToolId::Select);
    row("selection chosen: plain drag selects", ToolId::Erase, ToolId::Select, 0, none, ToolId::Select);
    row("selection chosen, Shift fills", ToolId::MapObject, ToolId::Select, 0, shift, ToolId::Fill);
}

void TestEditorTools::strokeToolFollowsTheChoiceAndTheKeys()
{
    QFETCH(ToolId, palette);
    QFETCH(ToolId, chosen);
    QFETCH(int, objKind);
    QFETCH(int, mods);
    QFETCH(ToolId, stroke);
    Desk d;
    int told = 0;
    d.tools.onChosen = [&told] { ++told; };
    d.tools.choose(palette);
    d.tools.choose(chosen);
    QCOMPARE(told, 2);
    // The tool bar's fill and selection keep the radio buttons' tool.
    QCOMPARE(d.tools.paletteTool(), palette);
    QCOMPARE(d.tools.chosenTool(), chosen);
    d.tools.context().objKind = objKind;
    QVERIFY(d.tools.press({1, 1}, Qt::KeyboardModifiers(mods)));
    QVERIFY(d.tools.stroke());
    QCOMPARE(d.tools.stroke()->id(), stroke);
    QCOMPARE(d.tools.stroke()->inStroke(), true);
    QCOMPARE(d.tools.stroke()->editsLive(), IsPaletteTool(stroke));
    d.tools.release();
}

void TestEditorTools::cancelLeavesTheMapAsBeforeThePress_data()
{
    QTest::addColumn<ToolId>("tool");
    QTest::newRow("map object") << ToolId::MapObject;
    QTest::newRow("enemy") << ToolId::Enemy;
    QTest::newRow("start position") << ToolId::StartPosition;
    QTest::newRow("erase") << ToolId::Erase;
    QTest::newRow("fill") << ToolId::Fill;
    QTest::newRow("selection") << ToolId::Select;
}

void TestEditorTools::cancelLeavesTheMapAsBeforeThePress()
{
    QFETCH(ToolId, tool);
    Desk d;
    d.tools.context().enemyKind = 1;
    d.tools.choose(tool);
    QSignalSpy touched(&d.doc, &MapDocument::stageTouched);
    d.tools.press({5, 2}, {});
    d.tools.move({2, 0});
    d.tools.move({3, 0});
    d.tools.cancel();
    QCOMPARE(describe(d.doc.map(), 1), kStart);
    QVERIFY(!d.tools.stroke());
    QVERIFY(!d.tools.tool(tool)->inStroke());
    QVERIFY(!d.tools.context().selection);
    QCOMPARE(d.tools.release(), nullptr);
    QCOMPARE(d.doc.undoStack()->count(), 0);
    // A stroke that had changed the map tells the canvas it changed back.
    QCOMPARE(touched.size(), IsPaletteTool(tool) ? 1 : 0);
}

void TestEditorTools::oneStrokeAtATimeAndStrokesEndTheSelection()
{
    Desk d;
    d.stroke({QPoint(1, 1), QPoint(2, 3)}, Qt::ControlModifier);
    QCOMPARE(d.tools.context().selection, std::optional<QRect>(QRect(1, 1, 2, 3)));
    // A selection dragged backwards spans the same cells.
    d.stroke({QPoint(2, 3), QPoint(1, 1)}, Qt::ControlModifier);
    QCOMPARE(d.tools.context().selection, std::optional<QRect>(QRect(1, 1, 2, 3)));

    QVERIFY(d.tools.press({0, 0}, {}));
    // A second press (another button) while the stroke is under way starts nothing.
    QVERIFY(!d.tools.press({6, 6}, Qt::ControlModifier));
    QCOMPARE(d.tools.stroke()->id(), ToolId::MapObject);
    d.tools.release();
    // The drawn stroke ended the selection.
    QVERIFY(!d.tools.context().selection);
    // A move after the release draws nothing, also when it reaches the tool itself.
    d.tools.move({0, 4});
    QVERIFY(FindMapObj(d.doc.map(), 1, 0, 4 * kCell) < 0);
    Tool* released = d.tools.tool(ToolId::MapObject);
    QVERIFY(!released->inStroke());
    released->move(d.tools.context(), {0, 5});
    QVERIFY(FindMapObj(d.doc.map(), 1, 0, 5 * kCell) < 0);

    // A move beyond the canvas's edge breaks the line: the cells between are not drawn.
    d.tools.press({0, 6}, {});
    d.tools.leave();
    d.tools.move({4, 6});
    d.tools.release();
    QVERIFY(FindMapObj(d.doc.map(), 1, 0, 6 * kCell) >= 0);
    QVERIFY(FindMapObj(d.doc.map(), 1, 2 * kCell, 6 * kCell) < 0);
    QVERIFY(FindMapObj(d.doc.map(), 1, 4 * kCell, 6 * kCell) >= 0);
}

void TestEditorTools::fillShowsItsRectangleWhileDragging()
{
    Desk d;
    d.tools.choose(ToolId::Fill);
    Tool* fill = d.tools.tool(ToolId::Fill);
    const CanvasGeometry view{16, -16, 0};  // half size, scrolled one cell
    auto drawn = [&] {
        QImage canvas(160, 120, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter p(&canvas);
        fill->drawPreview(p, view);
        return canvas;
    };
    QVERIFY(!fill->hidesCursorBox());
    d.tools.press({3, 1}, {});
    d.tools.move({2, 2});
    QVERIFY(fill->hidesCursorBox());
    // Cells (2..3, 1..2) lie at canvas x 16..47, y 16..47.
    const QImage during = drawn();
    QCOMPARE(during.pixel(16, 16), qRgb(0, 0, 255));
    QCOMPARE(during.pixel(47, 47), qRgb(0, 0, 255));
    QCOMPARE(during.pixel(15, 30), qRgb(0, 0, 0));
    QCOMPARE(during.pixel(48, 30), qRgb(0, 0, 0));
    QCOMPARE(during.pixel(30, 15), qRgb(0, 0, 0));
    QCOMPARE(during.pixel(30, 48), qRgb(0, 0, 0));
    // Nothing is placed before the release, nothing shows after it.
    QCOMPARE(describe(d.doc.map(), 1), kStart);
    d.tools.release();
    QVERIFY(!fill->hidesCursorBox());
    QCOMPARE(drawn().pixel(30, 30), qRgb(0, 0, 0));
}

void TestEditorTools::fillWithoutRoomSaysHowManyCellsMissed_data()
{
    QTest::addColumn<int>("freeSlots");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("command");
    QTest::newRow("three free slots for three cells") << 3 << QString() << true;
    QTest::newRow("two free slots for three cells") << 2 << QStringLiteral("空きがないため、1マスに置けませんでした。") << true;
    QTest::newRow("one free slot for three cells") << 1 << QStringLiteral("空きがないため、2マスに置けませんでした。") << true;
    QTest::newRow("no free slot") << 0 << QStringLiteral("空きがないため、3マスに置けませんでした。") << false;
}

void TestEditorTools::fillWithoutRoomSaysHowManyCellsMissed()
{
    QFETCH(int, freeSlots);
    QFETCH(QString, problem);
    QFETCH(bool, command);
    Desk d;
    // Fill the stage's object slots from row 10 on, leaving `freeSlots` free.
    EditorMap& map = d.doc.map();
    int used = 1;  // the B
    for (int i = 0; used < kObjSlots - freeSlots; ++i, ++used)
        QVERIFY(PlaceMapObj(map, 1, (i % 100) * kCell, (10 + i / 100) * kCell, 0));
    auto made = d.stroke({{0, 0}, {2, 0}}, Qt::ShiftModifier);
    QCOMPARE(d.tools.releaseProblem(), problem);
    QCOMPARE(made != nullptr, command);
    // The next stroke starts without the old report.
    d.stroke({{0, 1}});
    QCOMPARE(d.tools.releaseProblem(), QString());
}

void TestEditorTools::rightClickPicksTheKindUnderTheMouse_data()
{
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<int>("paletteEnemy");  // selects the height enemies are found by
    QTest::addColumn<ToolId>("tool");
    QTest::addColumn<int>("kind");
    QTest::newRow("a map object") << QPoint(3, 0) << 0 << ToolId::MapObject << 1;
    QTest::newRow("an enemy of the palette's height") << QPoint(5, 2) << 1 << ToolId::Enemy << 1;
    QTest::newRow("an enemy of another height is not seen") << QPoint(5, 2) << 0 << ToolId::Erase << -1;
    QTest::newRow("the start marker is not picked") << QPoint(0, 1) << 0 << ToolId::Erase << -1;
    QTest::newRow("an object wins over an enemy") << QPoint(6, 6) << 0 << ToolId::MapObject << 2;
    QTest::newRow("an empty cell picks the eraser") << QPoint(9, 9) << 0 << ToolId::Erase << -1;
}

void TestEditorTools::rightClickPicksTheKindUnderTheMouse()
{
    QFETCH(QPoint, cell);
    QFETCH(int, paletteEnemy);
    QFETCH(ToolId, tool);
    QFETCH(int, kind);
    Desk d;
    PlaceMapObj(d.doc.map(), 1, 6 * kCell, 6 * kCell, 2);
    PlaceEnemy(d.doc.map(), 1, 6 * kCell, 6 * kCell, 0, 32);
    // The same cell on another stage holds something else.
    PlaceMapObj(d.doc.map(), 0, 9 * kCell, 9 * kCell, 0);
    d.tools.context().enemyKind = paletteEnemy;
    const ToolManager::Picked picked = d.tools.pick(cell);
    QCOMPARE(picked.tool, tool);
    QCOMPARE(picked.kind, kind);
}

QTEST_MAIN(TestEditorTools)
#include "test_editor_tools.moc"
