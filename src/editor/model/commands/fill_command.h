#pragma once
// Filling a rectangle of cells with one object or enemy, or erasing it.

#include "model/area_edit.h"
#include "model/commands/content_command.h"

namespace pipoedit {

class FillCommand : public ContentCommand {
public:
    FillCommand(MapDocument& doc, const KindTables& kinds, int stage, QRect cells, const FillWith& with);
    // Cells that found no free slot.
    int missed() const { return missed_; }

private:
    int missed_ = 0;
};

}  // namespace pipoedit
