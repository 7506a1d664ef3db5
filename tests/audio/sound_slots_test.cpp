#include "audio/sound.h"
#include "audio/wave_file.h"
#include "audio_fixtures.h"

#include "platform/sound_device.h"
#include <cstdlib>

namespace {

const char* const EFFECT_FILES[] = {
    "jump",
    "st01",
    "st02",
    "st03",
    "st05",
    "coin",
    "levelup",
    "miss",
    "pause",
    "explode",
    "kin",
    "goal",
    "pi",
    "gon",
    "bonus",
    "jumper",
    "left",
    "kusai",
    "hurt",
    "yaa",
    "boko",
    "bye",
    "over",
};

int32_t* const EFFECT_HANDLES[] = {
    &snd_jump,
    &snd_st[0],
    &snd_st[1],
    &snd_st[2],
    &snd_st[4],
    &snd_coin,
    &snd_level_up,
    &snd_miss,
    &snd_pause,
    &snd_explode,
    &snd_kin,
    &snd_goal,
    &snd_pi,
    &snd_gon,
    &snd_bonus,
    &snd_jumper,
    &snd_left,
    &snd_kusai,
    &snd_hurt,
    &snd_yaa,
    &snd_boko,
    &snd_bye,
    &snd_over,
};

class SoundSlots : public AudioFolder {
protected:
    void SetUp() override
    {
        AudioFolder::SetUp();
        for (EffectSlot& slot : effect_slots) slot = EffectSlot{};
    }
    void TearDown() override
    {
        sound_shutdown();
        AudioFolder::TearDown();
    }
    void write_effects(const char* skip = nullptr)
    {
        for (const char* name : EFFECT_FILES)
            if (!skip || std::string(name) != skip) write(std::string("wav/") + name + ".wav", constant_wave(100));
    }
    static void advance(uint32_t ms) { platform::headless::advance_time(ms); }
};

TEST_F(SoundSlots, LoadEffectsTakesSlotsInTableOrder)
{
    write_effects();
    ASSERT_EQ(sound_init(), 1);
    load_effects();
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(*EFFECT_HANDLES[i], i) << EFFECT_FILES[i];
        EXPECT_EQ(std::string(effect_file_name(i)), std::string("wav\\") + EFFECT_FILES[i] + ".wav");
        EXPECT_EQ(effect_slots[i].copy_count, 1);
    }
    EXPECT_EQ(effect_slots[23].in_use, 0);
    EXPECT_EQ(snd_st[3], -1);
}

TEST_F(SoundSlots, MissingFileLeavesItsSlotToTheNextEffect)
{
    write_effects("st01");
    ASSERT_EQ(sound_init(), 1);
    load_effects();
    EXPECT_EQ(snd_jump, 0);
    EXPECT_EQ(snd_st[0], -1);
    EXPECT_EQ(snd_st[1], 1);
    EXPECT_EQ(snd_over, 21);
    EXPECT_EQ(std::string(effect_file_name(1)), "wav\\st02.wav");
    EXPECT_EQ(effect_slots[22].in_use, 0);
    // The failed handle plays nothing and does not touch slot 0.
    sound_play(snd_st[0], -1);
    EXPECT_EQ(sound_is_playing(snd_jump), 0);
    EXPECT_EQ(sound_is_playing(snd_st[0]), 0);
}

TEST_F(SoundSlots, CopiesArePlayedInTurn)
{
    write("wav/three.wav", constant_wave(4410));
    ASSERT_EQ(sound_init(), 1);
    int32_t handle = sound_load("wav\\three.wav", 3);
    ASSERT_EQ(handle, 0);
    const EffectSlot& slot = effect_slots[handle];
    for (int copy = 0; copy < 3; ++copy) {
        EXPECT_EQ(slot.next_copy, copy);
        sound_play(handle, -1);
        EXPECT_TRUE(sound_buffer_is_playing(slot.copies[copy]));
        if (copy < 2) {
            EXPECT_FALSE(sound_buffer_is_playing(slot.copies[copy + 1]));
        }
        advance(20);
    }
    // The fourth play comes round to copy 0 again and starts it over.
    EXPECT_EQ(slot.next_copy, 0);
    advance(50);  // copy 0 (100 ms long) started 110 ms ago and has ended; copy 2 is 70 ms in
    EXPECT_FALSE(sound_buffer_is_playing(slot.copies[0]));
    EXPECT_TRUE(sound_buffer_is_playing(slot.copies[2]));
    sound_play(handle, -1);
    EXPECT_TRUE(sound_buffer_is_playing(slot.copies[0]));
    EXPECT_EQ(slot.next_copy, 1);
    // Copy 0 asked for by number stops alone.
    sound_stop(handle, 0);
    EXPECT_FALSE(sound_buffer_is_playing(slot.copies[0]));
    EXPECT_TRUE(sound_buffer_is_playing(slot.copies[2]));
    sound_stop(handle, -1);
    for (int copy = 0; copy < 3; ++copy) EXPECT_FALSE(sound_buffer_is_playing(slot.copies[copy]));
}

TEST_F(SoundSlots, PlayingLastsTheEffectsLengthOnTheVirtualClock)
{
    write("wav/ten.wav", constant_wave(441, 1000, 44100));  // 10 ms
    write("wav/slow.wav", constant_wave(2205, 1000, 22050));  // 100 ms at half the rate
    ASSERT_EQ(sound_init(), 1);
    int32_t ten = sound_load("wav\\ten.wav", 1);
    int32_t slow = sound_load("wav\\slow.wav", 1);
    sound_play(ten, -1);
    sound_play(slow, -1);
    advance(9);
    EXPECT_EQ(sound_is_playing(ten), 1);
    advance(2);
    EXPECT_EQ(sound_is_playing(ten), 0);
    EXPECT_EQ(sound_is_playing(slow), 1);
    advance(88);
    EXPECT_EQ(sound_is_playing(slow), 1);
    advance(2);
    EXPECT_EQ(sound_is_playing(slow), 0);

    // Playing again restarts from the beginning; stopping ends it at once.
    sound_play(ten, -1);
    advance(5);
    sound_play(ten, -1);
    advance(9);
    EXPECT_EQ(sound_is_playing(ten), 1);
    sound_stop(ten, -1);
    EXPECT_EQ(sound_is_playing(ten), 0);
}

TEST_F(SoundSlots, WithoutDeviceEverythingIsSilent)
{
    write_effects();
    platform::headless::set_sound_available(false);
    EXPECT_EQ(sound_init(), 0);
    EXPECT_EQ(sound_available, 0);
    load_effects();
    for (int i = 0; i < 23; ++i) EXPECT_EQ(effect_slots[i].in_use, 0);
    EXPECT_EQ(snd_over, 0);
    sound_play(snd_jump, -1);
    EXPECT_EQ(sound_is_playing(snd_jump), 0);
    EXPECT_EQ(sound_is_playing(0), 0);
}

TEST_F(SoundSlots, SlotsRunOutAtSeventy)
{
    write("wav/a.wav", constant_wave(10));
    ASSERT_EQ(sound_init(), 1);
    for (int i = 0; i < MAX_EFFECT_SLOTS; ++i) ASSERT_EQ(sound_load("wav\\a.wav", 1), i);
    EXPECT_EQ(sound_load("wav\\a.wav", 1), -1);
}

TEST_F(SoundSlots, OnlyFormatsTheMixerCanPlayLoad)
{
    // A 4-bit ADPCM file reads, but no buffer can hold it for mixing: the slot stays free.
    Bytes adpcm = fmt_body(2, 1, 22050, 4);
    put16(adpcm, 0);
    write("wav/adpcm.wav", riff_wave({chunk("fmt ", adpcm), chunk("data", Bytes(16, 0))}));
    // An extensible format whose sub-format GUID names IEEE float plays as float.
    Bytes extensible = fmt_body(0xFFFE, 1, 44100, 32);
    put16(extensible, 22);
    put16(extensible, 32);
    put32(extensible, 4);
    extensible.insert(extensible.end(), {3, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    Bytes floats(4 * 441);
    for (size_t i = 0; i < floats.size(); i += 4) floats[i + 3] = 0x3F;  // 0.5f
    write("wav/float.wav", riff_wave({chunk("fmt ", extensible), chunk("data", floats)}));
    uint32_t size = 0;
    WaveFormat* format = nullptr;
    uint8_t* data = nullptr;
    ASSERT_EQ(read_wave_file(game_path("wav/float.wav"), &size, &format, &data), 0);
    EXPECT_EQ(wave_buffer_format(*format).sub_format_tag, 3);
    std::free(format);
    std::free(data);

    ASSERT_EQ(sound_init(), 1);
    EXPECT_EQ(sound_load("wav\\adpcm.wav", 1), -1);
    int32_t handle = sound_load("wav\\float.wav", 1);
    ASSERT_EQ(handle, 0);
    sound_play(handle, -1);
    advance(9);
    EXPECT_EQ(sound_is_playing(handle), 1);
    advance(2);
    EXPECT_EQ(sound_is_playing(handle), 0);
}

// An effect is loaded with 1 to MAX_EFFECT_COPIES copies; a count outside that takes no slot
// and makes no buffer.
struct CopyCount {
    const char* name;
    int copies;
    bool loads;
};

void PrintTo(const CopyCount& row, std::ostream* os) { *os << row.name; }

class EffectCopies : public SoundSlots, public ::testing::WithParamInterface<CopyCount> {};

TEST_P(EffectCopies, AreBoundedAndEachPlaysInTurn)
{
    const CopyCount& row = GetParam();
    write("wav/e.wav", constant_wave(4410));
    ASSERT_EQ(sound_init(), 1);
    const int32_t handle = sound_load("wav\\e.wav", row.copies);
    if (!row.loads) {
        EXPECT_EQ(handle, -1);
        EXPECT_EQ(effect_slots[0].in_use, 0);
        for (int32_t buffer : effect_slots[0].copies) EXPECT_EQ(buffer, -1);
        // The next load still takes the first slot.
        EXPECT_EQ(sound_load("wav\\e.wav", 1), 0);
        return;
    }
    ASSERT_EQ(handle, 0);
    const EffectSlot& slot = effect_slots[handle];
    EXPECT_EQ(slot.copy_count, row.copies);
    for (int copy = 0; copy < MAX_EFFECT_COPIES; ++copy) EXPECT_EQ(slot.copies[copy] >= 0, copy < row.copies) << copy;
    // Every copy plays once before the first comes round again.
    for (int copy = 0; copy < row.copies; ++copy) {
        sound_play(handle, -1);
        EXPECT_TRUE(sound_buffer_is_playing(slot.copies[copy])) << copy;
    }
    EXPECT_EQ(slot.next_copy, 0);
    // A copy asked for by number plays only when the effect has it.
    sound_stop(handle, -1);
    sound_play(handle, row.copies - 1);
    EXPECT_TRUE(sound_buffer_is_playing(slot.copies[row.copies - 1]));
    sound_play(handle, MAX_EFFECT_COPIES);
    sound_stop(handle, -1);
    for (int copy = 0; copy < row.copies; ++copy) EXPECT_FALSE(sound_buffer_is_playing(slot.copies[copy])) << copy;
}

// A copy asked for by a number the effect does not have plays nothing: not past its copies,
// not past the table's end, and nothing of the effect loaded before it.
TEST_F(SoundSlots, ACopyNumberPastTheEffectsCopiesPlaysNothing)
{
    write("wav/e.wav", constant_wave(4410));
    ASSERT_EQ(sound_init(), 1);
    const int32_t first = sound_load("wav\\e.wav", 3);
    const int32_t second = sound_load("wav\\e.wav", 2);
    ASSERT_EQ(second, first + 1);
    for (const int copy : {2, MAX_EFFECT_COPIES - 1, MAX_EFFECT_COPIES, MAX_EFFECT_COPIES + 1}) {
        sound_play(second, copy);
        for (const int32_t handle : {first, second})
            for (const int32_t buffer : effect_slots[handle].copies)
                if (buffer >= 0) {
                    EXPECT_FALSE(sound_buffer_is_playing(buffer)) << "copy " << copy << ", buffer " << buffer;
                }
    }
    sound_play(second, 1);
    EXPECT_TRUE(sound_buffer_is_playing(effect_slots[second].copies[1]));
}

INSTANTIATE_TEST_SUITE_P(Counts, EffectCopies,
                         ::testing::Values(CopyCount{"None", 0, false}, CopyCount{"One", 1, true},
                                           CopyCount{"Most", MAX_EFFECT_COPIES, true},
                                           CopyCount{"OneTooMany", MAX_EFFECT_COPIES + 1, false},
                                           CopyCount{"Negative", -1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
