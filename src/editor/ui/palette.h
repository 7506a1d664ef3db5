#pragma once
// The two palettes (map objects and enemies): one row per kind with its picture, its letter
// and its name. An item's text is the letter alone, so that typing a letter jumps to it.

#include "model/kind_tables.h"
#include "ui/canvas_drawing.h"

class QListWidget;

namespace pipoedit {

// Fills the palettes from the kind tables, in their files' order, and gives them the row
// drawing with the kinds' names.
void FillPalettes(QListWidget* objects, QListWidget* enemies, const KindTables& kinds, const CanvasPictures& pictures);

// The name a palette row shows beside its letter.
QString PaletteName(const QListWidget* list, int row);

}  // namespace pipoedit
