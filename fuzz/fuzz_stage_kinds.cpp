// Any bytes as "enemy.dat", "obj.dat" and "stagelist.dat": each reader must stay inside its
// table and keep every stage name terminated within its entry.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stage/stage_types.h"
#include "stage/startup_tables.h"
#include "stage/text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TextReader in;
    text_reader_open_memory(in, data, size);
    read_enemy_kinds_from(in);
    text_reader_open_memory(in, data, size);
    read_obj_kinds_from(in);
    std::memset(stage_names, 0, sizeof stage_names);
    text_reader_open_memory(in, data, size);
    read_stage_names_from(in);
    for (const auto& name : stage_names)
        if (!std::memchr(name, '\0', sizeof name)) __builtin_trap();
    return 0;
}
