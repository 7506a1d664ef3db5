#include "model/commands/stage_list_commands.h"

namespace pipoedit {

bool CanAddStage(const EditorMap& map) { return !StageHasContent(map, kEditableStages - 1); }

namespace {

bool titleTaken(const EditorMap& map, const QString& title)
{
    for (int s = 0; s < kStageSlots; ++s)
        if (map.stages[s].title == title && StageHasContent(map, s))
            return true;
    return false;
}

}  // namespace

QString NewStageTitle(const EditorMap& map)
{
    // There are at most 21 stages: one of the first 22 numbers is always free.
    for (int n = 0;; ++n)
        if (!titleTaken(map, DefaultStageTitle(n)))
            return DefaultStageTitle(n);
}

QString CopyStageTitle(const EditorMap& map, const QString& source)
{
    const QString base = source + QStringLiteral("のコピー");
    if (!titleTaken(map, base))
        return base;
    for (int n = 2;; ++n)
        if (!titleTaken(map, base + QString::number(n)))
            return base + QString::number(n);
}

StageListCommand::StageListCommand(MapDocument& doc, int first, const QString& text)
    : QUndoCommand(text), doc_(doc), first_(first), shownBefore_(first)
{
    for (int s = first; s < kEditableStages; ++s)
        before_.append(TakeStage(doc.map(), s));
}

void StageListCommand::setAfter(QList<StageSlot> after, int shownAfter)
{
    after.resize(before_.size(), EmptyStage(kEditableStages - 1));
    after_ = std::move(after);
    shownAfter_ = shownAfter;
}

void StageListCommand::put(const QList<StageSlot>& list, int shown)
{
    for (int i = 0; i < list.size(); ++i)
        PutStage(doc_.map(), first_ + i, list[i]);
    doc_.touched(shown);
}

void StageListCommand::redo() { put(after_, shownAfter_); }
void StageListCommand::undo() { put(before_, shownBefore_); }

InsertStageCommand::InsertStageCommand(MapDocument& doc, int stage)
    : StageListCommand(doc, stage, QStringLiteral("ステージの挿入"))
{
    QList<StageSlot> after = before();
    StageSlot fresh = EmptyStage(stage);
    fresh.header.title = NewStageTitle(doc.map());
    after.prepend(fresh);
    after.removeLast();
    setAfter(after, stage);
}

DuplicateStageCommand::DuplicateStageCommand(MapDocument& doc, int stage)
    : StageListCommand(doc, stage, QStringLiteral("ステージの複製"))
{
    QList<StageSlot> after = before();
    StageSlot copy = after.first();
    copy.header.title = CopyStageTitle(doc.map(), copy.header.title);
    after.insert(1, copy);
    after.removeLast();
    setAfter(after, std::min(stage + 1, kEditableStages - 1));
}

DeleteStageCommand::DeleteStageCommand(MapDocument& doc, int stage)
    : StageListCommand(doc, stage, QStringLiteral("ステージの削除"))
{
    QList<StageSlot> after = before();
    after.removeFirst();
    after.append(EmptyStage(kEditableStages - 1));
    setAfter(after, stage);
}

MoveStageCommand::MoveStageCommand(MapDocument& doc, int stage, int by)
    : StageListCommand(doc, std::min(stage, stage + by), by < 0 ? QStringLiteral("ステージを前へ") : QStringLiteral("ステージを後ろへ"))
{
    QList<StageSlot> after = before();
    if (after.size() >= 2)
        after.swapItemsAt(0, 1);
    setAfter(after, stage + by);
    setShownBefore(stage);
}

}  // namespace pipoedit
