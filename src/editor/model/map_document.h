#pragma once
// The map in memory with its edit history. Every change to the map goes through the undo stack
// as one command, so the stack also tells whether the map differs from what was last opened or
// saved.

#include "model/editor_map.h"

#include <QObject>
#include <QUndoStack>

#include <memory>

namespace pipoedit {

class MapDocument : public QObject {
    Q_OBJECT
public:
    explicit MapDocument(QObject* parent = nullptr);

    EditorMap& map() { return *map_; }
    const EditorMap& map() const { return *map_; }
    QUndoStack* undoStack() { return &stack_; }

    // Adds an edit and runs it; an edit that changes nothing is dropped. False when dropped.
    bool push(QUndoCommand* command);

    // True when the map differs from what was last opened, saved or started new.
    bool isModified() const { return !stack_.isClean(); }
    // The map now matches its file (after saving).
    void markSaved() { stack_.setClean(); }
    // The map was replaced as a whole (New, Open): the history starts over.
    void resetHistory() { stack_.clear(); }
    // The map differs from its file without an edit in the history (a recovered map).
    void markUnsaved() { stack_.resetClean(); }

    // Commands call this after changing a stage, doing or undoing.
    void touched(int stage) { emit stageTouched(stage); }

signals:
    // A command changed the stage; -1 for the map's global values only.
    void stageTouched(int stage);

private:
    std::unique_ptr<EditorMap> map_;
    QUndoStack stack_;
};

}  // namespace pipoedit
