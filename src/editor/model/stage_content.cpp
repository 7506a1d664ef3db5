#include "model/stage_content.h"

namespace pipoedit {

StageContent TakeContent(const EditorMap& map, int stage)
{
    return {map.objs[stage], map.enemies[stage], map.startPos[stage]};
}

static bool same(const EditorObj& a, const EditorObj& b) { return a.x == b.x && a.y == b.y && a.kind == b.kind; }

ContentDiff::ContentDiff(const StageContent& before, const EditorMap& after, int stage)
{
    for (int i = 0; i < kObjSlots; ++i)
        if (!same(before.objs[i], after.objs[stage][i]))
            objs_.append({i, before.objs[i], after.objs[stage][i]});
    for (int i = 0; i < kEnemySlots; ++i)
        if (!same(before.enemies[i], after.enemies[stage][i]))
            enemies_.append({i, before.enemies[i], after.enemies[stage][i]});
    const StartPos& now = after.startPos[stage];
    startChanged_ = now.x != before.startPos.x || now.y != before.startPos.y;
    startBefore_ = before.startPos;
    startAfter_ = now;
}

void ContentDiff::applyAfter(EditorMap& map, int stage) const
{
    for (const SlotChange& c : objs_)
        map.objs[stage][c.slot] = c.after;
    for (const SlotChange& c : enemies_)
        map.enemies[stage][c.slot] = c.after;
    if (startChanged_)
        map.startPos[stage] = startAfter_;
}

void ContentDiff::applyBefore(EditorMap& map, int stage) const
{
    for (const SlotChange& c : objs_)
        map.objs[stage][c.slot] = c.before;
    for (const SlotChange& c : enemies_)
        map.enemies[stage][c.slot] = c.before;
    if (startChanged_)
        map.startPos[stage] = startBefore_;
}

StageSlot TakeStage(const EditorMap& map, int stage) { return {map.stages[stage], TakeContent(map, stage)}; }

void PutStage(EditorMap& map, int stage, const StageSlot& slot)
{
    map.stages[stage] = slot.header;
    map.objs[stage] = slot.content.objs;
    map.enemies[stage] = slot.content.enemies;
    map.startPos[stage] = slot.content.startPos;
}

StageSlot EmptyStage(int stage)
{
    StageSlot slot;
    slot.header.gravity = 6;
    slot.header.title = DefaultStageTitle(stage);
    slot.header.music = QStringLiteral("pp02.mid");
    slot.header.bgUpper = QStringLiteral("back01_a.bmp");
    slot.header.bgLower = QStringLiteral("back01_b.bmp");
    slot.content.objs.fill(EditorObj{});
    slot.content.enemies.fill(EditorEnemy{});
    slot.content.startPos = StartPos{};
    return slot;
}

}  // namespace pipoedit
