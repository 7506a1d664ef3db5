#include "model/kind_names.h"

namespace pipoedit {

namespace {

struct Name {
    const char* ja;
    const char* en;
};

// The game's map-object kinds A..Z.
const Name kObjNames[26] = {
    {"ブロック", "block"},
    {"ブロック２", "block 2"},
    {"とげ（触れると痛い）", "deadly block"},
    {"こわせるブロック", "breakable block"},
    {"ゴール", "goal"},
    {"ボーナスブロック", "bonus block"},
    {"コインブロック", "coin block"},
    {"橋（右へ）", "bridge, right"},
    {"橋（左へ）", "bridge, left"},
    {"塔", "tower"},
    {"ばね", "spring"},
    {"ショットのわな", "shot trap"},
    {"１ＵＰ", "extra life"},
    {"開いた扉", "flip door, open"},
    {"閉じた扉", "flip door, shut"},
    {"くさいブロック", "stink block"},
    {"つかまれるブロック", "grip block"},
    {"壁（オン）", "wall, on"},
    {"ショットよけ", "shot damper"},
    {"壁（オフ）", "wall, off"},
    {"スイッチ", "switch"},
    {"沈む床", "sinker"},
    {"上がる床", "riser"},
    {"押せるブロック", "push block"},
    {"落ちるわな", "falling trap"},
    {"コイン", "coin"},
};

// The enemy kinds a..g have their own behaviour; the others stand still without hit points.
const Name kEnemyNames[7] = {
    {"歩く敵", "walker"},
    {"歩く敵２", "walker 2"},
    {"近づくと跳ぶ敵", "hopper"},
    {"甲羅の敵", "shell walker"},
    {"跳びはねる敵（踏めない）", "bouncer (cannot be stomped)"},
    {"甲羅", "shell"},
    {"浮かぶ敵（落ちない）", "floater (does not fall)"},
};

QString both(const Name& n) { return QString::fromUtf8(n.ja) + QStringLiteral(" / ") + QString::fromUtf8(n.en); }

}  // namespace

QString ObjKindName(int kind) { return kind >= 0 && kind < 26 ? both(kObjNames[kind]) : QString(); }

QString EnemyKindName(int kind)
{
    if (kind >= 0 && kind < 7)
        return both(kEnemyNames[kind]);
    if (kind >= 7 && kind < 26)
        return QStringLiteral("動かない敵 / still enemy");
    return {};
}

}  // namespace pipoedit
