#pragma once
// What the editing tools change in one stage: its map objects, enemies and start position, as
// values that can be taken, compared and put back. Undo records the slots that differ between
// two such values rather than whole copies.

#include "model/editor_map.h"

#include <QList>

namespace pipoedit {

struct StageContent {
    std::array<EditorObj, kObjSlots> objs;
    std::array<EditorEnemy, kEnemySlots> enemies;
    StartPos startPos;
};

StageContent TakeContent(const EditorMap& map, int stage);

// The slots that differ between a stage's content before and after an edit.
class ContentDiff {
public:
    ContentDiff() = default;
    ContentDiff(const StageContent& before, const EditorMap& after, int stage);

    bool isEmpty() const { return objs_.isEmpty() && enemies_.isEmpty() && !startChanged_; }
    void applyAfter(EditorMap& map, int stage) const;
    void applyBefore(EditorMap& map, int stage) const;

private:
    struct SlotChange {
        int slot;
        EditorObj before;
        EditorObj after;
    };
    QList<SlotChange> objs_;
    QList<SlotChange> enemies_;
    bool startChanged_ = false;
    StartPos startBefore_;
    StartPos startAfter_;
};

// A whole stage: header and content, for the operations that move stages around.
struct StageSlot {
    EditorStage header;
    StageContent content;
};

StageSlot TakeStage(const EditorMap& map, int stage);
void PutStage(EditorMap& map, int stage, const StageSlot& slot);
// An empty stage with the header a new map gives the stage at that index.
StageSlot EmptyStage(int stage);

}  // namespace pipoedit
