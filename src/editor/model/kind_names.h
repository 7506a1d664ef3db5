#pragma once
// What each kind letter stands for, in Japanese and English, for the palettes' tooltips.

#include <QString>

namespace pipoedit {

// "コイン / coin" for the map-object kind of letter "Z"; an empty text beyond the 26 letters.
QString ObjKindName(int kind);
QString EnemyKindName(int kind);

}  // namespace pipoedit
