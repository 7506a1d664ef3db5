#pragma once
// The editor's in-memory stage file: up to 21 stages (20 editable, one spare where the "end"
// marker lands), each a grid of 32 x 32 cells holding map objects, enemies and a start position.
// Nothing here knows about widgets, so tests and tools link it without a window.

#include <QString>

#include <array>
#include <memory>

namespace pipoedit {

constexpr int kStageSlots = 21;  // stage indexes 0..20
constexpr int kEditableStages = 20;  // the stage list reaches 0..19
constexpr int kObjSlots = 1001;  // map-object slots 0..1000
constexpr int kEnemySlots = 71;  // enemy slots 0..70
constexpr int kKindSlots = 27;
constexpr int kCell = 32;

struct EditorStage {
    int gravity = 6;
    QString title;
    QString music;
    QString bgUpper;
    QString bgLower;
};

// A map object or an enemy: map pixels; kind is letter - "A" (objects) or letter - "a" (enemies),
// -1 for an empty slot.
struct EditorObj {
    int x = 0;
    int y = 0;
    int kind = -1;
};
using EditorEnemy = EditorObj;

// Stored as the game counts it: x = 32 * column, y = 32 * editor row - 32.
struct StartPos {
    int x = 0;
    int y = 0;
};

struct MapHeader {
    int lives = 10;
    QString version;
    QString clearMessage;
};

struct EditorMap {
    MapHeader mapHeader;
    std::array<EditorStage, kStageSlots> stages;
    std::array<std::array<EditorObj, kObjSlots>, kStageSlots> objs;
    std::array<std::array<EditorEnemy, kEnemySlots>, kStageSlots> enemies;
    std::array<StartPos, kStageSlots> startPos;
};

// The map is a quarter of a megabyte: keep it on the heap.
std::unique_ptr<EditorMap> MakeMap();

// Resets the whole map to the defaults of a new stage file.
void NewMap(EditorMap& map);
QString DefaultStageTitle(int stage);

// True when the stage holds at least one map object or enemy.
bool StageHasContent(const EditorMap& map, int stage);

// Where an enemy of the given kind height stands in a cell: on the cell's bottom.
inline int EnemyYInCell(int cellY, int height) { return cellY - (height - kCell); }

// Slot of the map object in the cell at (cellX, cellY), or -1.
int FindMapObj(const EditorMap& map, int stage, int cellX, int cellY);
// Slot of the enemy standing in the cell as an enemy of height `height` would, or -1.
int FindEnemy(const EditorMap& map, int stage, int cellX, int cellY, int height);

// Each gives false when nothing was placed (every slot in use).
bool PlaceMapObj(EditorMap& map, int stage, int cellX, int cellY, int kind);
bool PlaceEnemy(EditorMap& map, int stage, int cellX, int cellY, int kind, int height);
// Removes the enemy found by the selected height, then the map object of the cell.
void EraseAt(EditorMap& map, int stage, int cellX, int cellY, int height);
void SetStartPos(EditorMap& map, int stage, int cellX, int cellY);

// Moves every object, enemy and the start position of the stage by (dx, dy) cells.
void ShiftStage(EditorMap& map, int stage, int dx, int dy);

// Rounds a map coordinate down to its cell's edge (also for negative values).
inline int CellFloor(int v) { return (v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell)) * kCell; }
inline int FloorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

}  // namespace pipoedit
