#include "platform/midi_file.h"

#include <algorithm>
#include <vector>

namespace {

struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool ok = true;

    uint8_t byte()
    {
        if (p >= end) {
            ok = false;
            return 0;
        }
        return *p++;
    }
    uint32_t be(int bytes)
    {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | byte();
        return v;
    }
    uint32_t var()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = byte();
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        ok = false;  // more than four bytes
        return v;
    }
    void skip(uint32_t n)
    {
        if (uint32_t(end - p) < n) {
            ok = false;
            p = end;
        } else {
            p += n;
        }
    }
};

struct TempoChange {
    uint64_t tick;
    uint32_t us_per_quarter;
};

// Walks one track: the tick of its last event, and its tempo changes.
bool scan_track(Reader r, uint64_t& last_tick, std::vector<TempoChange>& tempos)
{
    uint64_t tick = 0;
    uint8_t running = 0;
    while (r.p < r.end) {
        tick += r.var();
        uint8_t status = r.byte();
        if (!r.ok) return false;
        if (status < 0x80) {
            if (!running) return false;  // data without a status to run on
            --r.p;
            status = running;
        }
        if (status == 0xFF) {
            uint8_t type = r.byte();
            uint32_t length = r.var();
            if (!r.ok) return false;
            if (type == 0x51 && length == 3) {
                uint32_t us = r.be(3);
                if (us == 0) return false;
                tempos.push_back({tick, us});
            } else {
                r.skip(length);
            }
            if (!r.ok) return false;
            if (type == 0x2F) break;
        } else if (status == 0xF0 || status == 0xF7) {
            // Meta and system-exclusive events leave the running status alone: a well-formed
            // file never leans on it there, and players accept files that do.
            r.skip(r.var());
        } else if (status >= 0xF0) {
            return false;  // system common and real-time messages do not belong in a file
        } else {
            running = status;
            uint8_t kind = status & 0xF0;
            r.skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2);
        }
        if (!r.ok) return false;
        last_tick = tick;
    }
    last_tick = tick;
    return true;
}

}  // namespace

// Microseconds up to `last_tick` under a tempo map (500000 us per quarter until the first change).
static uint64_t ticks_to_us(uint64_t last_tick, std::vector<TempoChange> tempos, uint64_t ticks_per_quarter)
{
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    uint64_t us = 0;
    uint64_t tick = 0;
    uint32_t tempo = 500000;
    for (const TempoChange& change : tempos) {
        if (change.tick >= last_tick) break;
        us += (change.tick - tick) * tempo / ticks_per_quarter;
        tick = change.tick;
        tempo = change.us_per_quarter;
    }
    return us + (last_tick - tick) * tempo / ticks_per_quarter;
}

bool midi_file_length_us(const uint8_t* data, size_t size, uint64_t& length_us)
{
    Reader r{data, data + size};
    if (size < 14 || r.be(4) != 0x4D546864 /* MThd */) return false;
    uint32_t header_length = r.be(4);
    if (header_length < 6) return false;
    uint16_t format = uint16_t(r.be(2));
    uint16_t tracks = uint16_t(r.be(2));
    uint16_t division = uint16_t(r.be(2));
    r.skip(header_length - 6);
    if (!r.ok || format > 2 || tracks == 0 || division == 0) return false;

    uint64_t ticks_per_second = 0;  // for SMPTE time
    if (division & 0x8000) {
        int fps = -int8_t(division >> 8);
        int ticks_per_frame = division & 0xFF;
        if (fps <= 0 || ticks_per_frame == 0) return false;
        ticks_per_second = uint64_t(fps == 29 ? 30 : fps) * uint64_t(ticks_per_frame);
    }

    // Formats 0 and 1 play their tracks together under one tempo map; format 2's tracks are
    // sequences of their own, played one after the other.
    std::vector<TempoChange> tempos;
    uint64_t last_tick = 0;
    uint64_t sequential_us = 0;
    int found = 0;
    while (found < tracks && r.ok && r.end - r.p >= 8) {
        uint32_t id = r.be(4);
        uint32_t length = r.be(4);
        if (uint32_t(r.end - r.p) < length) return false;  // a track cut short
        Reader track{r.p, r.p + length};
        r.skip(length);
        if (id != 0x4D54726B /* MTrk */) continue;  // unknown chunks are skipped
        ++found;
        uint64_t end_tick = 0;
        std::vector<TempoChange> own;
        if (!scan_track(track, end_tick, own)) return false;
        if (format == 2) {
            sequential_us += ticks_per_second ? end_tick * 1000000 / ticks_per_second
                                              : ticks_to_us(end_tick, own, division);
        } else {
            last_tick = std::max(last_tick, end_tick);
            tempos.insert(tempos.end(), own.begin(), own.end());
        }
    }
    if (found == 0) return false;
    if (format == 2)
        length_us = sequential_us;
    else
        length_us = ticks_per_second ? last_tick * 1000000 / ticks_per_second
                                     : ticks_to_us(last_tick, tempos, division);
    return true;
}
