// The stage data's keys of the state file: the kind tables, the stage list, the world of the
// loaded stage file and the globals of the stage being played.

#include "dump/dump.h"
#include "stage/stage_types.h"

namespace {

void write_anims(dump::JsonWriter& out, const char* name, const SpriteAnim* anims, int count)
{
    out.begin_array(name);
    for (int i = 0; i < count; i++) {
        const SpriteAnim& a = anims[i];
        out.begin_object();
        out.field("src_x", a.src_x);
        out.field("width", a.width);
        out.field("src_y", a.src_y);
        out.field("height", a.height);
        out.field("last_frame", a.last_frame);
        out.field("frame_ticks", a.frame_ticks);
        out.end_object();
    }
    out.end_array();
}

void write_map_obj(dump::JsonWriter& out, int slot, const MapObj& o)
{
    out.begin_object();
    out.field("slot", slot);
    out.field("x", o.x);
    out.field("home_x", o.home_x);
    out.field("y", o.y);
    out.field("home_y", o.home_y);
    out.field("kind", o.kind);
    out.field("home_kind", o.home_kind);
    out.field("state", o.state);
    out.end_object();
}

void write_enemy(dump::JsonWriter& out, int slot, const EnemyRecord& e)
{
    out.begin_object();
    out.field("slot", slot);
    out.field("x", e.x);
    out.field("home_x", e.home_x);
    out.field("y", e.y);
    out.field("home_y", e.home_y);
    out.field("frame", e.frame);
    out.field("tick", e.tick);
    out.field("damage", e.damage);
    out.field("speed", e.speed);
    out.field("home_speed", e.home_speed);
    out.field("hp", e.hp);
    out.field("home_hp", e.home_hp);
    out.field("kind", e.kind);
    out.field("home_kind", e.home_kind);
    out.field("jump_phase", e.jump_phase);
    out.field("jump_power", e.jump_power);
    out.field("timer_ms", e.timer_ms);
    out.field("dying", e.dying);
    out.field("facing", e.facing);
    out.field("wall_right", e.wall_right);
    out.field("wall_left", e.wall_left);
    out.field("on_ground", e.on_ground);
    out.field("hit_flash", e.hit_flash);
    out.end_object();
}

}  // namespace

PIPOLA_DUMP_SECTION(stage_globals)
{
    out.field("current_stage", current_stage);
    out.field("scroll_x", scroll_x);
    out.field("scroll_y", scroll_y);
    out.field("stage_bottom_y", stage_bottom_y);
    out.field("stage_timer", stage_timer);
    out.field("score", score);
    out.field_text("ending_text", ending_text);
}

PIPOLA_DUMP_SECTION(stage_kinds)
{
    write_anims(out, "enemy_kinds", enemy_kinds, MAX_ENEMY_KINDS);
    write_anims(out, "player_anims", player_anims, MAX_PLAYER_ANIMS);
    write_anims(out, "shot_anims", shot_anims, MAX_SHOT_ANIMS);
    out.begin_array("obj_kinds");
    for (const ObjKind& k : obj_kinds) {
        out.begin_object();
        out.field("src_x", k.src_x);
        out.field("src_y", k.src_y);
        out.end_object();
    }
    out.end_array();
    out.begin_array("stage_names");
    for (const auto& name : stage_names) out.value_text(name);
    out.end_array();
}

PIPOLA_DUMP_SECTION(stage_world)
{
    out.begin_array("stages");
    for (const StageRecord& st : stages) {
        out.begin_object();
        out.field_text("title", st.title);
        out.field_text("music", st.music);
        out.field_text("bg_upper", st.bg_upper);
        out.field_text("bg_lower", st.bg_lower);
        out.field("gravity", st.gravity);
        out.field("start_scroll_x", st.start_scroll_x);
        out.field("start_y", st.start_y);
        out.end_object();
    }
    out.end_array();

    out.begin_array("map_objs");
    for (const auto& stage_objs : map_objs) {
        out.begin_array();
        for (int slot = 0; slot < MAX_MAP_OBJS; slot++) {
            const MapObj& o = stage_objs[slot];
            if (o.kind != KIND_NONE || o.home_kind != KIND_NONE) write_map_obj(out, slot, o);
        }
        out.end_array();
    }
    out.end_array();

    // A slot with no kind but hit points left holds an enemy that fell out and may come back.
    out.begin_array("enemies");
    for (const auto& stage_enemies : enemies) {
        out.begin_array();
        for (int slot = 0; slot < MAX_ENEMIES; slot++) {
            const EnemyRecord& e = stage_enemies[slot];
            if (e.kind != KIND_NONE || e.home_kind != KIND_NONE || e.hp > 0) write_enemy(out, slot, e);
        }
        out.end_array();
    }
    out.end_array();
}
