#include "stage/stage_loader.h"

#include <cstdio>
#include <cstring>

#include "core/random.h"
#include "platform/paths.h"
#include "play/play_types.h"
#include "stage/stage_files.h"
#include "stage/stage_setup.h"
#include "stage/stage_types.h"
#include "stage/text_reader.h"

namespace {

constexpr const char* STAGE_MAGIC = "PIPOLA-STAGE-VER_1.00";
constexpr int32_t DEFAULT_LIVES = 10;
constexpr size_t TOKEN_MAX = 255;  // the magic and other tokens that go into no field

// The file's numbers are kept within ranges that play can add up without overflow, wide
// enough that no stage anyone made plays differently (the editor writes gravity 5 to 7):
// gravity, added to a position every frame, at most 256 pixels either way (eight cells a
// frame, beyond which a fall is over in one frame anyway), and lives within the 0 to 99 that
// the status display shows. A negative count of lives ended the game at the first miss; 0
// still does.
constexpr int32_t MIN_GRAVITY = -256;
constexpr int32_t MAX_GRAVITY = 256;
constexpr int32_t MIN_LIVES = 0;
constexpr int32_t MAX_LIVES = 99;

int32_t clamped(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high
                                                                                                    : value; }

// What each enemy letter starts with; letters "h"-"z" have no values and so no hit points.
struct EnemyStats {
    int32_t damage;
    int32_t speed;
    int32_t hp;
    int32_t jump_power;  // 0 for kinds that do not jump: the loader leaves the field alone
};
constexpr EnemyStats ENEMY_STATS[] = {
    {2, 2, 10, 0},  // a
    {3, 1, 12, 0},  // b
    {3, 4, 15, 10},  // c
    {2, 1, 20, 0},  // d
    {2, 2, 20, 8},  // e
    {4, 0, 20, 0},  // f
    {4, 2, 20, 0},  // g
};
constexpr int ENEMY_STATS_COUNT = sizeof ENEMY_STATS / sizeof ENEMY_STATS[0];

// Counts of one stage's map as it is being read.
struct MapFill {
    int stage;
    int objs;
    int enemies;
};

void place_enemy(MapFill& fill, int kind, int column, int row)
{
    EnemyRecord& e = enemies[fill.stage][fill.enemies++];
    int32_t height = enemy_kinds[kind].height;
    e.home_x = e.x = CELL_SIZE * column;
    // A kind taller than a cell stands on the cell's bottom.
    e.home_y = e.y = CELL_SIZE * row - (height > CELL_SIZE ? height - CELL_SIZE : 0);
    e.kind = e.home_kind = kind;
    e.facing = random_next() % 2;
    EnemyStats stats = kind < ENEMY_STATS_COUNT ? ENEMY_STATS[kind] : EnemyStats{};
    e.damage = stats.damage;
    e.speed = e.home_speed = stats.speed;
    e.hp = e.home_hp = stats.hp;
    if (stats.jump_power) e.jump_power = stats.jump_power;
}

void place_map_obj(MapFill& fill, int kind, int column, int row)
{
    MapObj& o = map_objs[fill.stage][fill.objs++];
    o.home_x = o.x = CELL_SIZE * column;
    o.home_y = o.y = CELL_SIZE * row;
    o.kind = o.home_kind = kind;
}

// One map row: cells from column 0 up to the line end. A full map-object table ends the row
// at the next map character; enemy letters and the marker before it still count.
void read_map_row(MapFill& fill, const char* line, int row)
{
    StageRecord& st = stages[fill.stage];
    for (int column = 0; line[column] != '\0' && line[column] != '\n'; column++) {
        unsigned char ch = static_cast<unsigned char>(line[column]);
        if (ch == '*') {
            st.start_scroll_x = 288 - CELL_SIZE * column;
            st.start_y = CELL_SIZE * row - 64;
            stage_start_marked[fill.stage] = 1;
        } else if (ch >= 'a' && ch <= 'z') {
            if (fill.enemies < MAX_ENEMIES) place_enemy(fill, ch - 'a', column, row);
        } else if (ch >= 'A' && ch <= 'Z') {
            if (fill.objs >= MAX_MAP_OBJS) return;
            place_map_obj(fill, ch - 'A', column, row);
            if (fill.objs == MAX_MAP_OBJS) return;
        }
        // Blanks are empty cells; any other character names no kind and is left empty too.
    }
}

// The map lines of one stage, from the rest of the gravity line (row 0) to a line starting
// with "@", at most 90 rows.
void read_map(TextReader& in, int stage)
{
    MapFill fill{stage, 0, 0};
    char line[MAP_LINE_MAX + 1];
    for (int row = 0; row < MAP_MAX_ROWS; row++) {
        read_line(in, line, sizeof line);  // an empty line once the text has ended
        if (line[0] == '@') return;
        read_map_row(fill, line, row);
    }
}

}  // namespace

void clear_world()
{
    stage_file_loads += 1;
    for (int s = 0; s < MAX_STAGES; s++) {
        StageRecord& st = stages[s];
        st.title[0] = st.bg_upper[0] = st.bg_lower[0] = st.music[0] = '\0';
        st.gravity = st.start_scroll_x = st.start_y = 0;
        stage_start_marked[s] = 0;
        for (MapObj& o : map_objs[s]) {
            o.x = o.y = o.state = 0;
            o.kind = o.home_kind = KIND_NONE;
        }
        // The other enemy fields are set when a letter fills the slot, or by stage setup.
        for (EnemyRecord& e : enemies[s]) {
            e.x = e.y = e.frame = e.tick = e.damage = e.speed = e.hp = e.home_hp = 0;
            e.on_ground = 0;
            e.kind = e.home_kind = KIND_NONE;
            e.facing = 1;
        }
    }
}

int read_stage_text(TextReader& in, int32_t* lives)
{
    char token[TOKEN_MAX + 1];
    if (!read_token(in, token, TOKEN_MAX) || std::strcmp(token, STAGE_MAGIC) != 0) return 0;
    if (read_int(in, lives)) *lives = clamped(*lives, MIN_LIVES, MAX_LIVES);
    for (int s = 0; s < MAX_STAGES; s++) {
        StageRecord& st = stages[s];
        if (!read_token(in, st.title, STAGE_TITLE_MAX)) return s;  // the text ended
        if (std::strcmp(st.title, "end") == 0) {
            // The "end" title stays: it is how the end of the stage list is found in play.
            read_token(in, ending_text, ENDING_TEXT_MAX);
            return s;
        }
        read_token(in, st.music, STAGE_FILE_NAME_MAX);
        read_token(in, st.bg_upper, STAGE_FILE_NAME_MAX);
        read_token(in, st.bg_lower, STAGE_FILE_NAME_MAX);
        if (read_int(in, &st.gravity)) st.gravity = clamped(st.gravity, MIN_GRAVITY, MAX_GRAVITY);
        read_map(in, s);
    }
    // A full file may still close its list with "end" and the ending text (the editor writes
    // them); without this a 20-stage game would end on whatever ending an earlier file left.
    if (read_token(in, token, TOKEN_MAX) && std::strcmp(token, "end") == 0) read_token(in, ending_text, ENDING_TEXT_MAX);
    return MAX_STAGES;
}

char loaded_stage_file[STAGE_NAME_MAX + 1];

int read_stage_file(const char* name)
{
    std::snprintf(loaded_stage_file, sizeof loaded_stage_file, "%s", name ? name : "");
    reset_player_records();
    for (PlayerRecord& p : players) p.lives = DEFAULT_LIVES;
    clear_world();
    cur_player = 0;

    // The file lies in stg\; an unreadable file leaves the world empty. So does a name that
    // leaves stg\ (a ".." or a root).
    char path[8 + STAGE_NAME_MAX + 1];
    int path_len = std::snprintf(path, sizeof path, "stg\\%s", name ? name : "");
    const bool inside = name && platform::name_stays_inside(name);
    std::FILE* f = inside && path_len > 0 && path_len < int(sizeof path) ? open_data_file(path) : nullptr;
    if (!f) return -1;
    TextReader in;
    text_reader_open_file(in, f);
    int32_t lives = DEFAULT_LIVES;
    const int stage_count = read_stage_text(in, &lives);
    for (PlayerRecord& p : players) p.lives = lives;
    std::fclose(f);
    return stage_count;
}

void load_stage_file(const char* name)
{
    // An unreadable file starts play on the empty stage 0.
    const int stage_count = read_stage_file(name);

    // "urawaza.dat" may name the stage to begin on; a stage the file does not hold means 0.
    current_stage = 0;
    if (std::FILE* f = open_data_file("urawaza.dat")) {
        TextReader in;
        text_reader_open_file(in, f);
        int32_t start = 0;
        if (read_int(in, &start) && start >= 0 && start < stage_count) current_stage = start;
        std::fclose(f);
    }

    setup_stage();
    score = 0;
}

void load_stage_file_at(const char* name, int32_t stage)
{
    const int stage_count = read_stage_file(name);
    current_stage = stage >= 0 && stage < stage_count ? stage : 0;
    setup_stage();
    score = 0;
}
