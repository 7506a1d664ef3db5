#pragma once
// The operations on the list of stages: insert an empty stage, duplicate, delete and move one.
// Each keeps the editable stages it rearranges as they were and as they become. The list holds
// 20 editable stages: inserting and duplicating need the last one to be empty.

#include "model/map_document.h"
#include "model/stage_content.h"

#include <QList>
#include <QUndoCommand>

namespace pipoedit {

// True when the last editable stage is empty, so a stage can be added before it.
bool CanAddStage(const EditorMap& map);

// Titles that no stage with content carries (empty stages are not saved, so their titles do
// not count): a new stage's is "オリジナルステージ" with the lowest free two-digit number; a
// copy's is its source's followed by "のコピー", then "のコピー2" and so on.
QString NewStageTitle(const EditorMap& map);
QString CopyStageTitle(const EditorMap& map, const QString& source);

class StageListCommand : public QUndoCommand {
public:
    void redo() override;
    void undo() override;
    // The stage to show after the command is done.
    int shownAfter() const { return shownAfter_; }
    int shownBefore() const { return shownBefore_; }

protected:
    // The stages from `first` to the last editable one.
    StageListCommand(MapDocument& doc, int first, const QString& text);
    void setAfter(QList<StageSlot> after, int shownAfter);
    void setShownBefore(int stage) { shownBefore_ = stage; }
    const QList<StageSlot>& before() const { return before_; }
    int first() const { return first_; }

private:
    void put(const QList<StageSlot>& list, int shown);

    MapDocument& doc_;
    int first_;
    QList<StageSlot> before_;
    QList<StageSlot> after_;
    int shownAfter_ = 0;
    int shownBefore_ = 0;
};

class InsertStageCommand : public StageListCommand {
public:
    // An empty stage at `stage`, with a title of its own; the stages from it on move one place
    // later.
    InsertStageCommand(MapDocument& doc, int stage);
};

class DuplicateStageCommand : public StageListCommand {
public:
    // A copy of `stage` right after it, titled as a copy.
    DuplicateStageCommand(MapDocument& doc, int stage);
};

class DeleteStageCommand : public StageListCommand {
public:
    // The stages after `stage` move one place earlier; an empty stage ends the list.
    DeleteStageCommand(MapDocument& doc, int stage);
};

class MoveStageCommand : public StageListCommand {
public:
    // Swaps `stage` with its neighbour: `by` is -1 (earlier) or +1 (later).
    MoveStageCommand(MapDocument& doc, int stage, int by);
};

}  // namespace pipoedit
