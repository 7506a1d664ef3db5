// Any bytes as a stage file: the loader must stay inside its tables, keep every text
// terminated within its field and leave only kinds that name a row of the kind tables.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stage/stage_loader.h"
#include "stage/stage_types.h"
#include "stage/startup_tables.h"
#include "stage/text_reader.h"

namespace {

void require(bool ok)
{
    if (!ok) __builtin_trap();
}

template <size_t N>
void require_terminated(const char (&text)[N])
{
    require(std::memchr(text, '\0', N) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same bytes first as "enemy.dat", so that the placement reads arbitrary heights.
    std::memset(enemy_kinds, 0, sizeof enemy_kinds);
    TextReader kinds;
    text_reader_open_memory(kinds, data, size);
    read_enemy_kinds_from(kinds);

    clear_world();
    TextReader in;
    text_reader_open_memory(in, data, size);
    int32_t lives = 10;
    int count = read_stage_text(in, &lives);
    require(count >= 0 && count <= MAX_STAGES);

    require_terminated(ending_text);
    for (int s = 0; s < MAX_STAGES; s++) {
        require_terminated(stages[s].title);
        require_terminated(stages[s].music);
        require_terminated(stages[s].bg_upper);
        require_terminated(stages[s].bg_lower);
        bool gap = false;
        for (const MapObj& o : map_objs[s]) {
            require(o.kind == o.home_kind);
            require(o.kind >= KIND_NONE && o.kind < MAX_OBJ_KINDS);
            if (o.kind == KIND_NONE)
                gap = true;
            else
                require(!gap);
        }
        gap = false;
        for (const EnemyRecord& e : enemies[s]) {
            require(e.kind >= KIND_NONE && e.kind < MAX_ENEMY_KINDS);
            if (e.kind == KIND_NONE)
                gap = true;
            else
                require(!gap && (e.facing == 0 || e.facing == 1));
        }
    }
    return 0;
}
