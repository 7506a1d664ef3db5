// The play keys of the state file: the two characters, the flying shots, the fragments
// being shown and the play loop's flags and clocks.

#include "dump/dump.h"
#include "play/play_types.h"

namespace {

void write_player(dump::JsonWriter& out, const PlayerRecord& p)
{
    out.begin_object();
    out.field("x", p.x);
    out.field("y", p.y);
    out.field("stomp_level", p.stomp_level);
    out.field("hp", p.hp);
    out.field("energy", p.energy);
    out.field("lives", p.lives);
    out.field("anim", p.anim);
    out.field("action", p.action);
    out.field("facing", p.facing);
    out.field("on_ground", p.on_ground);
    out.field("can_charge", p.can_charge);
    out.field("wall_right", p.wall_right);
    out.field("wall_left", p.wall_left);
    out.field("hurt", p.hurt);
    out.field("hurt_time", p.hurt_time);
    out.field("frame", p.frame);
    out.field("tick", p.tick);
    out.field("jump_phase", p.jump_phase);
    out.field("jump_power", p.jump_power);
    out.field("charge", p.charge);
    out.field("charge_count", p.charge_count);
    out.field("aura_tick", p.aura_tick);
    out.field("aura_frame", p.aura_frame);
    out.field("speed", p.speed);
    out.end_object();
}

}  // namespace

PIPOLA_DUMP_SECTION(play)
{
    out.field("cur_player", cur_player);
    out.field("paused", paused);
    out.field("goal_reached", goal_reached);
    out.field("player_dying", player_dying);
    out.field("second_timer", second_timer);
    out.field("shot_timer", shot_timer);
    out.field("pause_started", pause_started);

    out.begin_array("players");
    for (const PlayerRecord& p : players) write_player(out, p);
    out.end_array();

    out.begin_array("shots");
    for (int32_t slot = 0; slot < MAX_SHOTS; ++slot) {
        const Shot& s = shots[slot];
        if (s.active != 1) continue;
        out.begin_object();
        out.field("slot", slot);
        out.field("x", s.x);
        out.field("y", s.y);
        out.field("damage", s.damage);
        out.field("level", s.level);
        out.field("speed", s.speed);
        out.field("frame", s.frame);
        out.field("tick", s.tick);
        out.field("active", s.active);
        out.field("facing", s.facing);
        out.end_object();
    }
    out.end_array();

    out.begin_array("fragments");
    for (int32_t slot = 0; slot < MAX_FRAGMENTS; ++slot) {
        const Fragment& f = fragments[slot];
        if (f.active != 1) continue;
        out.begin_object();
        out.field("slot", slot);
        out.field("x", f.x);
        out.field("y", f.y);
        out.field("frame", f.frame);
        out.field("tick", f.tick);
        out.field("active", f.active);
        out.end_object();
    }
    out.end_array();
}
