#include "model/map_document.h"

namespace pipoedit {

MapDocument::MapDocument(QObject* parent) : QObject(parent), map_(MakeMap()) {}

bool MapDocument::push(QUndoCommand* command)
{
    if (command->isObsolete()) {
        delete command;
        return false;
    }
    stack_.push(command);
    return true;
}

}  // namespace pipoedit
