// The editor's stage-file reader on arbitrary bytes: it must read whatever it can without
// crashing, and what it read must be writable and checkable again.

#include "model/kind_tables.h"
#include "model/map_file.h"

#include <cstddef>
#include <cstdint>

using namespace pipoedit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const KindTables kinds = [] {
        KindTables k;
        ParseObjKinds(k, "A 0,0\nB 32,0\n");
        ParseEnemyKinds(k, "a 0,0 1,8 32,32\nb 0,64 3,6 48,48\nc 0,160 0,0 32,16\nd 0,0 0,0 32,200\n");
        return k;
    }();
    static const auto map = MakeMap();
    OpenMapBytes(*map, kinds, QByteArray(reinterpret_cast<const char*>(data), int(size)));
    const QByteArray saved = MapFileBytes(*map, kinds);
    SaveLosses(*map, kinds);
    SaveCheckMessage(*map, 0, true);
    OpenMapBytes(*map, kinds, saved);
    return 0;
}
