#pragma once
// Removing what stands in a selected rectangle (the cut of cut and paste).

#include "model/commands/content_command.h"
#include "model/kind_tables.h"

#include <QRect>

namespace pipoedit {

class CutCommand : public ContentCommand {
public:
    CutCommand(MapDocument& doc, const KindTables& kinds, int stage, QRect cells);
};

}  // namespace pipoedit
