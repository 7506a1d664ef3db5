#pragma once
// The two kind tables that feed the palettes: "obj.dat" (map objects: where each letter's 32 x 32
// picture lies in the chip bitmap) and "enemy.dat" (enemies: picture rectangle in the enemy
// bitmap). Both are whitespace-separated tokens: a key letter, then number pairs "x,y".

#include "model/editor_map.h"

#include <QByteArray>
#include <QString>

namespace pipoedit {

struct ObjKind {
    int srcX = 0;
    int srcY = 0;
};

struct EnemyKind {
    int srcX = 0;
    int srcY = 0;
    int width = 0;
    int height = 0;
};

struct KindTables {
    std::array<ObjKind, kKindSlots> objKinds{};
    std::array<EnemyKind, kKindSlots> enemyKinds{};
    QString objLetters;  // palette order: the rows of "obj.dat" as they stand in the file
    QString enemyLetters;  // the same for "enemy.dat"

    int enemyHeight(int kind) const
    {
        return kind >= 0 && kind < kKindSlots ? enemyKinds[kind].height : 0;
    }
};

// Parse the file texts. Rows are stored by their key letter; a key that is not a letter of the
// table's case names no row and is skipped; a key beginning with "@" ends the table.
void ParseObjKinds(KindTables& kinds, const QByteArray& text);
void ParseEnemyKinds(KindTables& kinds, const QByteArray& text);

// Read the files; false (and the table left empty) when the file cannot be read.
bool LoadObjKinds(KindTables& kinds, const QString& path);
bool LoadEnemyKinds(KindTables& kinds, const QString& path);

}  // namespace pipoedit
