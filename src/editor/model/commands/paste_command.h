#pragma once
// Putting copied objects and enemies into the stage at a cell.

#include "model/area_edit.h"
#include "model/commands/content_command.h"

namespace pipoedit {

class PasteCommand : public ContentCommand {
public:
    PasteCommand(MapDocument& doc, int stage, const Clip& clip, QPoint cellPos);
    // Objects and enemies that found no free slot.
    int missed() const { return missed_; }

private:
    int missed_ = 0;
};

}  // namespace pipoedit
