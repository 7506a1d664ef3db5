#include "model/editor_map.h"

namespace pipoedit {

std::unique_ptr<EditorMap> MakeMap()
{
    auto map = std::make_unique<EditorMap>();
    NewMap(*map);
    return map;
}

QString DefaultStageTitle(int stage)
{
    return QStringLiteral("オリジナルステージ%1").arg(stage, 2, 10, QLatin1Char('0'));
}

void NewMap(EditorMap& map)
{
    map.mapHeader.lives = 10;
    map.mapHeader.clearMessage = QStringLiteral("よくできました～！");
    map.mapHeader.version = QStringLiteral("PIPOLA-STAGE-VER_1.00");
    for (int s = 0; s < kStageSlots; ++s) {
        map.startPos[s] = StartPos{};
        EditorStage& st = map.stages[s];
        st.gravity = 6;
        st.title = DefaultStageTitle(s);
        st.music = QStringLiteral("pp02.mid");
        st.bgUpper = QStringLiteral("back01_a.bmp");
        st.bgLower = QStringLiteral("back01_b.bmp");
        map.objs[s].fill(EditorObj{});
        map.enemies[s].fill(EditorEnemy{});
    }
}

bool StageHasContent(const EditorMap& map, int stage)
{
    for (const EditorObj& o : map.objs[stage])
        if (o.kind != -1)
            return true;
    for (const EditorEnemy& e : map.enemies[stage])
        if (e.kind != -1)
            return true;
    return false;
}

template <typename Table>
static int findAt(const Table& table, int x, int y)
{
    for (int i = 0; i < int(table.size()); ++i)
        if (table[i].kind != -1 && table[i].x == x && table[i].y == y)
            return i;
    return -1;
}

template <typename Table>
static bool placeAt(Table& table, int x, int y, int kind)
{
    int slot = findAt(table, x, y);
    if (slot >= 0) {
        table[slot].kind = kind;
        return true;
    }
    for (auto& s : table) {
        if (s.kind == -1) {
            s = {x, y, kind};
            return true;
        }
    }
    return false;
}

int FindMapObj(const EditorMap& map, int stage, int cellX, int cellY)
{
    return findAt(map.objs[stage], cellX, cellY);
}

int FindEnemy(const EditorMap& map, int stage, int cellX, int cellY, int height)
{
    return findAt(map.enemies[stage], cellX, EnemyYInCell(cellY, height));
}

bool PlaceMapObj(EditorMap& map, int stage, int cellX, int cellY, int kind)
{
    return placeAt(map.objs[stage], cellX, cellY, kind);
}

bool PlaceEnemy(EditorMap& map, int stage, int cellX, int cellY, int kind, int height)
{
    return placeAt(map.enemies[stage], cellX, EnemyYInCell(cellY, height), kind);
}

void EraseAt(EditorMap& map, int stage, int cellX, int cellY, int height)
{
    int e = FindEnemy(map, stage, cellX, cellY, height);
    if (e >= 0)
        map.enemies[stage][e] = EditorEnemy{};
    int o = FindMapObj(map, stage, cellX, cellY);
    if (o >= 0)
        map.objs[stage][o] = EditorObj{};
}

void SetStartPos(EditorMap& map, int stage, int cellX, int cellY)
{
    map.startPos[stage] = {cellX, cellY - kCell};
}

void ShiftStage(EditorMap& map, int stage, int dx, int dy)
{
    for (EditorObj& o : map.objs[stage]) {
        if (o.kind != -1) {
            o.x += kCell * dx;
            o.y += kCell * dy;
        }
    }
    for (EditorEnemy& e : map.enemies[stage]) {
        if (e.kind != -1) {
            e.x += kCell * dx;
            e.y += kCell * dy;
        }
    }
    map.startPos[stage].x += kCell * dx;
    map.startPos[stage].y += kCell * dy;
}

}  // namespace pipoedit
