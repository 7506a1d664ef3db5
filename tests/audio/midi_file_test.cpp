#include "audio_fixtures.h"
#include "platform/midi_file.h"

namespace {

Bytes header(uint16_t format, uint16_t tracks, uint16_t division)
{
    Bytes b;
    put_id(b, "MThd");
    put32be(b, 6);
    for (uint16_t v : {format, tracks, division}) {
        b.push_back(uint8_t(v >> 8));
        b.push_back(uint8_t(v));
    }
    return b;
}

Bytes track(const Bytes& events)
{
    Bytes b;
    put_id(b, "MTrk");
    put32be(b, uint32_t(events.size()));
    b.insert(b.end(), events.begin(), events.end());
    return b;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct MidiCase {
    const char* name;
    Bytes file;
    bool ok;
    uint64_t length_us;
};
void PrintTo(const MidiCase& row, std::ostream* os) { *os << row.name; }

std::vector<MidiCase> cases()
{
    // 480 ticks a quarter; the default tempo is 500000 us a quarter.
    Bytes note_and_end = {0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};  // 480 ticks
    Bytes tempo_then_notes = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000
                              0x83, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // at 480: 1000000
                              0x83, 0x60, 0xFF, 0x2F, 0x00};  // ends at 960
    Bytes running_status = {0x00, 0x90, 60, 100, 0x60, 62, 100, 0x60, 60, 0, 0x60, 62, 0, 0x00, 0xFF, 0x2F, 0x00};  // 288 ticks
    Bytes cut = track(note_and_end);
    cut.resize(cut.size() - 3);
    Bytes long_claim = track(note_and_end);
    long_claim[7] = 0x40;  // claims far more than is there
    return {
        {"format0_one_beat", cat({header(0, 1, 480), track(note_and_end)}), true, 500000},
        {"tempo_change_midway", cat({header(0, 1, 480), track(tempo_then_notes)}), true, 1500000},
        {"song_helper_100ms", song(48, 96), true, 100000},
        {"format1_tempo_track_and_longer_note_track",
         cat({header(1, 2, 480), track({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00}),
              track(note_and_end)}),
         true, 1000000},
        {"running_status", cat({header(0, 1, 480), track(running_status)}), true, 300000},
        {"smpte_25fps_40_ticks", cat({header(0, 1, uint16_t(0xE728)), track({0x00, 0x90, 60, 100, 0x83, 0x74, 0x80, 60, 0})}), true, 500000},
        {"unknown_chunk_skipped", cat({header(0, 1, 480), Bytes{'X', 'F', 'I', 'H', 0, 0, 0, 4, 1, 2, 3, 4}, track(note_and_end)}), true, 500000},
        // A delta time takes at most four bytes: 3932160 ticks (8192 quarters) needs all four.
        {"four_byte_delta", cat({header(0, 1, 480), track({0x81, 0xF0, 0x80, 0x00, 0xFF, 0x2F, 0x00})}), true, 4096000000},
        {"five_byte_delta", cat({header(0, 1, 480), track({0x81, 0x80, 0x80, 0x80, 0x00, 0xFF, 0x2F, 0x00})}), false, 0},
        {"not_midi", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0},
        {"track_cut_short", cat({header(0, 1, 480), cut}), false, 0},
        {"track_claims_more_than_file", cat({header(0, 1, 480), long_claim}), false, 0},
        {"data_byte_without_status", cat({header(0, 1, 480), track({0x00, 60, 100})}), false, 0},
        {"no_tracks", header(0, 1, 480), false, 0},
        {"zero_division", cat({header(0, 1, 0), track(note_and_end)}), false, 0},
    };
}

class MidiFileLength : public ::testing::TestWithParam<MidiCase> {};

TEST_P(MidiFileLength, IsTheTimeOfTheLastEvent)
{
    const MidiCase& c = GetParam();
    uint64_t length = 12345;
    ASSERT_EQ(midi_file_length_us(c.file.data(), c.file.size(), length), c.ok);
    if (c.ok) {
        EXPECT_EQ(length, c.length_us);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MidiFileLength, ::testing::ValuesIn(cases()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
