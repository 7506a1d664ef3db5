// The stage select's list text: every stage name on its own line, fitted into a small buffer.
#include <cstring>

#include "shell/screens.h"
#include "stage/stage_types.h"

namespace {

// Length of `name` cut to at most `limit` bytes without splitting a code page 932
// double-byte character (lead bytes 0x81-0x9F and 0xE0-0xFC). A lead byte that ends the name
// is left out: it would pair with the line end after it and join two lines of the list.
size_t cut_length(const char* name, size_t limit)
{
    size_t length = 0;
    while (name[length] != '\0') {
        const auto byte = static_cast<unsigned char>(name[length]);
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        if (lead && name[length + 1] == '\0')
            break;
        const size_t width = lead ? 2 : 1;
        if (length + width > limit)
            break;
        length += width;
    }
    return length;
}

size_t total_length(size_t limit)
{
    size_t total = 0;
    for (int i = 0; i < MAX_STAGE_NAMES; ++i)
        total += cut_length(stage_names[i], limit);
    return total;
}

}  // namespace

void build_stage_list_text(char* buffer, size_t size)
{
    if (size == 0)
        return;
    buffer[0] = '\0';
    const size_t newlines = MAX_STAGE_NAMES;
    if (size - 1 < newlines)
        return;
    const size_t budget = size - 1 - newlines;

    // The largest per-name limit whose cut names still fit: short names stay whole and only
    // the longest ones lose their ends.
    size_t limit = STAGE_NAME_MAX;
    while (limit > 0 && total_length(limit) > budget)
        --limit;

    size_t used = 0;
    for (int i = 0; i < MAX_STAGE_NAMES; ++i) {
        const size_t length = cut_length(stage_names[i], limit);
        std::memcpy(buffer + used, stage_names[i], length);
        used += length;
        buffer[used++] = '\n';
    }
    buffer[used] = '\0';
}
