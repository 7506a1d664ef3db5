#pragma once
// The base of the edits that change one stage's objects, enemies or start position: it keeps
// only the slots that differ, and puts them forward or back.

#include "model/map_document.h"
#include "model/stage_content.h"

#include <QUndoCommand>

namespace pipoedit {

class ContentCommand : public QUndoCommand {
public:
    void redo() override;
    void undo() override;
    int stage() const { return stage_; }

protected:
    ContentCommand(MapDocument& doc, int stage, const QString& text);

    // Runs `edit` on the map to learn what it changes, then puts the map back as it was: the
    // stack's first redo applies it. An edit that changes nothing marks the command obsolete.
    template <typename Edit>
    void learn(Edit&& edit)
    {
        const StageContent before = TakeContent(doc_.map(), stage_);
        edit(doc_.map());
        diff_ = ContentDiff(before, doc_.map(), stage_);
        diff_.applyBefore(doc_.map(), stage_);
        setObsolete(diff_.isEmpty());
    }
    // The edit is already on the map (a stroke drawn live); `before` is the stage before it.
    void takeDone(const StageContent& before);

    MapDocument& doc_;
    const int stage_;
    ContentDiff diff_;
};

}  // namespace pipoedit
