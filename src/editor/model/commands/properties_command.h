#pragma once
// The values of the property dialog: one stage's header and the map's global values.

#include "model/map_document.h"

#include <QUndoCommand>

namespace pipoedit {

class PropertiesCommand : public QUndoCommand {
public:
    PropertiesCommand(MapDocument& doc, int stage, const EditorStage& header, const MapHeader& mapHeader);
    void redo() override;
    void undo() override;

private:
    void put(const EditorStage& header, const MapHeader& mapHeader);

    MapDocument& doc_;
    int stage_;
    EditorStage beforeHeader_;
    EditorStage afterHeader_;
    MapHeader beforeMap_;
    MapHeader afterMap_;
};

}  // namespace pipoedit
