#pragma once
// Moving a whole stage by whole cells (the shift tool). The ticks of one press, until every
// button is up again, merge into one step.

#include "model/map_document.h"

#include <QUndoCommand>

namespace pipoedit {

class ShiftCommand : public QUndoCommand {
public:
    // `hold` numbers the press the tick belongs to.
    ShiftCommand(MapDocument& doc, int stage, int dx, int dy, int hold);
    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    MapDocument& doc_;
    int stage_;
    int dx_;
    int dy_;
    int hold_;
};

}  // namespace pipoedit
