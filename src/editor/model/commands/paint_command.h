#pragma once
// One mouse stroke, press to release: the cells it placed, erased or the start position it set.
// The stroke is drawn on the map while the mouse moves; the command is made at the release.

#include "model/commands/content_command.h"

namespace pipoedit {

class PaintCommand : public ContentCommand {
public:
    // `before` is the stage as it was at the press.
    PaintCommand(MapDocument& doc, int stage, const StageContent& before, const QString& text);
};

}  // namespace pipoedit
