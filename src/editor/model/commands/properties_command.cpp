#include "model/commands/properties_command.h"

namespace pipoedit {

static bool same(const EditorStage& a, const EditorStage& b)
{
    return a.gravity == b.gravity && a.title == b.title && a.music == b.music && a.bgUpper == b.bgUpper && a.bgLower == b.bgLower;
}

static bool same(const MapHeader& a, const MapHeader& b)
{
    return a.lives == b.lives && a.version == b.version && a.clearMessage == b.clearMessage;
}

PropertiesCommand::PropertiesCommand(MapDocument& doc, int stage, const EditorStage& header, const MapHeader& mapHeader)
    : QUndoCommand(QStringLiteral("プロパティ")), doc_(doc), stage_(stage), beforeHeader_(doc.map().stages[stage]),
      afterHeader_(header), beforeMap_(doc.map().mapHeader), afterMap_(mapHeader)
{
    setObsolete(same(beforeHeader_, afterHeader_) && same(beforeMap_, afterMap_));
}

void PropertiesCommand::put(const EditorStage& header, const MapHeader& mapHeader)
{
    doc_.map().stages[stage_] = header;
    doc_.map().mapHeader = mapHeader;
    doc_.touched(stage_);
}

void PropertiesCommand::redo() { put(afterHeader_, afterMap_); }
void PropertiesCommand::undo() { put(beforeHeader_, beforeMap_); }

}  // namespace pipoedit
