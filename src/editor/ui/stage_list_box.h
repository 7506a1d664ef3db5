#pragma once
// The stage box's list: each stage's number with its title, and "（空）" for a stage with
// nothing on it (which saving leaves out). The box itself shows the number.

#include "model/editor_map.h"

class QComboBox;

namespace pipoedit {

// Gives the box its row drawing and a list wide enough for the titles.
void SetUpStageList(QComboBox* box);
// Takes the titles and the empty marks from the map.
void ShowStageTitles(QComboBox* box, const EditorMap& map);
// The text a row shows: "3  森の道", or "4  （空）オリジナルステージ03".
QString StageRowText(const QComboBox* box, int row);

}  // namespace pipoedit
