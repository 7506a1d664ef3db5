// The short form of the game's state that recordings keep, and the names of the data files a
// session read.
#include <gtest/gtest.h>

#include <string>

#include "dump/state_check.h"
#include "platform/content_hash.h"
#include "platform/data_files_read.h"

namespace {

const char* const STATE =
    "{\n  \"time_ms\":100060,\n  \"players\":[{\"x\":288,\"y\":384,\"name\":\"a,]}\\\"b\"}],\n"
    "  \"mci\":[\"open \\\"/games/pipola/bgm\\\\pp01.mid\\\" type sequencer\"],\n"
    "  \"map_objs\":[[{\"slot\":0,\"x\":32,\"home_x\":32,\"y\":416,\"home_y\":416,\"kind\":1,\"home_kind\":1,\"state\":0},"
    "{\"slot\":1,\"x\":64,\"home_x\":64,\"y\":416,\"home_y\":416,\"kind\":1,\"home_kind\":1,\"state\":0}]]\n}\n";

std::string with(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(StateCheck, HashesEachTopLevelFieldInTheDumpsOrder)
{
    const dump::StateCheck check = dump::check_of_dump(STATE, "/games/pipola/");
    EXPECT_EQ(check.names, (std::vector<std::string>{"time_ms", "players", "mci", "map_objs"}));
    ASSERT_EQ(check.fields.size(), 4u);
    EXPECT_EQ(dump::check_line(60, check).rfind("check 60 " + platform::hash_hex(check.whole) + " ", 0), 0u);
    EXPECT_EQ(dump::check_line(60, check).size(), std::string("check 60 ").size() + 16 + 1 + 4 * 4);
    EXPECT_EQ(dump::end_check_line(check).rfind("check end ", 0), 0u);
    EXPECT_EQ(dump::check_fields_line(check), "checkfields time_ms players mci map_objs");
    EXPECT_EQ(dump::data_file_line("stg/def.dat", 0x0123456789abcdefull), "data 0123456789abcdef stg/def.dat");
}

// A name without a colon after it ends the fields: what came before is kept.
TEST(StateCheck, ANameWithoutAValueEndsTheFields)
{
    const dump::StateCheck check = dump::check_of_dump("{\"a\":1,\"b\" 2}", "/games/pipola/");
    EXPECT_EQ(check.names, (std::vector<std::string>{"a"}));
}

// Which changes part a replay from its recording, and which fields they name.
struct ChangeRow {
    const char* name;
    const char* from;
    const char* to;
    const char* field;  // the field named as differing, or nothing when the check agrees
};

class StateCheckChange : public ::testing::TestWithParam<ChangeRow> {};

TEST_P(StateCheckChange, PartsOnlyOnPlay)
{
    const ChangeRow& row = GetParam();
    const dump::StateCheck recorded = dump::check_of_dump(STATE, "/games/pipola/");
    const std::string changed = with(STATE, row.from, row.to);
    // The changed dump lies in another folder: that alone changes nothing.
    const dump::StateCheck now = dump::check_of_dump(with(changed, "/games/pipola/", "/home/me/pipola/"), "/home/me/pipola/");
    const auto differ = dump::differing_fields(recorded.names, dump::field_hashes_hex(recorded), now);
    if (*row.field == '\0') {
        EXPECT_EQ(now.whole, recorded.whole);
        EXPECT_TRUE(differ.empty());
    } else {
        EXPECT_NE(now.whole, recorded.whole);
        EXPECT_EQ(differ, std::vector<std::string>{row.field});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StateCheckChange,
    ::testing::Values(ChangeRow{"OnlyTheFolder", "time_ms", "time_ms", ""},
                      ChangeRow{"TheClockByOne", "100060", "100061", "time_ms"},
                      ChangeRow{"AQuotedCommaInAField", "a,]}", "a,]]", "players"},
                      ChangeRow{"TheSongPlayed", "pp01.mid", "pp02.mid", "mci"},
                      // A cell the stage file no longer holds: the objects after it take other slots,
                      // and all still lie where the file put them.
                      ChangeRow{"ACellLeftOutOfTheFile",
                                "{\"slot\":0,\"x\":32,\"home_x\":32,\"y\":416,\"home_y\":416,\"kind\":1,\"home_kind\":1,\"state\":0},"
                                "{\"slot\":1,",
                                "{\"slot\":0,", ""},
                      ChangeRow{"AMapObjectMoved", "\"x\":64,", "\"x\":65,", "map_objs"},
                      ChangeRow{"AMapObjectsStateSet", "\"kind\":1,\"home_kind\":1,\"state\":0}]]", "\"kind\":1,\"home_kind\":1,\"state\":2}]]",
                                "map_objs"},
                      ChangeRow{"AMapObjectGone", "\"x\":64,\"home_x\":64,\"y\":416,\"home_y\":416,\"kind\":1",
                                "\"x\":64,\"home_x\":64,\"y\":416,\"home_y\":416,\"kind\":-1", "map_objs"}),
    [](const auto& row) { return std::string(row.param.name); });

// The same change of a map object on another stage is another state.
TEST(StateCheck, AMapObjectsStageCounts)
{
    const std::string moved = "{\"slot\":0,\"x\":40,\"home_x\":32,\"y\":416,\"home_y\":416,\"kind\":1,\"home_kind\":1,\"state\":0}";
    const dump::StateCheck first = dump::check_of_dump("{\"map_objs\":[[" + moved + "],[]]}", "");
    const dump::StateCheck second = dump::check_of_dump("{\"map_objs\":[[],[" + moved + "]]}", "");
    EXPECT_NE(first.whole, second.whole);
}

TEST(StateCheck, AFieldOnlyOneSideHasDiffers)
{
    const dump::StateCheck recorded = dump::check_of_dump(STATE, "");
    const dump::StateCheck fewer = dump::check_of_dump("{\"time_ms\":100060,\"score\":0}", "");
    const auto differ = dump::differing_fields(recorded.names, dump::field_hashes_hex(recorded), fewer);
    EXPECT_EQ(differ, (std::vector<std::string>{"players", "mci", "map_objs", "score"}));
    EXPECT_EQ(dump::field_hashes_hex(dump::check_of_dump("{}", "")), "-");
}

struct HexRow {
    const char* text;
    bool valid;
};

class HashHex : public ::testing::TestWithParam<HexRow> {};

TEST_P(HashHex, ReadsSixteenLowerCaseDigitsOnly)
{
    const auto value = platform::hash_from_hex(GetParam().text);
    EXPECT_EQ(value.has_value(), GetParam().valid);
    if (value) {
        EXPECT_EQ(platform::hash_hex(*value), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HashHex,
                         ::testing::Values(HexRow{"0000000000000000", true}, HexRow{"ffffffffffffffff", true},
                                           HexRow{"0123456789abcdef", true}, HexRow{"0123456789abcde", false},
                                           HexRow{"0123456789abcdef0", false}, HexRow{"0123456789ABCDEF", false},
                                           HexRow{"0123456789abcdeg", false}, HexRow{"", false}));

TEST(HashBytes, GoesOnFromWhereAPieceEnded)
{
    EXPECT_EQ(platform::hash_bytes(""), platform::HASH_START);
    EXPECT_EQ(platform::hash_bytes("a"), 0xaf63dc4c8601ec8cull);  // FNV-1a's published value for "a"
    EXPECT_EQ(platform::hash_bytes("bc", platform::hash_bytes("a")), platform::hash_bytes("abc"));
    EXPECT_NE(platform::hash_bytes("ab"), platform::hash_bytes("ba"));
}

struct NameRow {
    const char* path;
    const char* name;  // empty: outside the game folder
};

class DataFileName : public ::testing::TestWithParam<NameRow> {};

TEST_P(DataFileName, IsThePathInsideTheGameFolder)
{
    EXPECT_EQ(platform::data_files_read::name_in_game_folder(GetParam().path, "/games/pipola/", "/games/pipola/stg/"), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Paths, DataFileName,
                         ::testing::Values(NameRow{"/games/pipola/pal.bmp", "pal.bmp"}, NameRow{"/games/pipola/./bmp//chr.bmp", "bmp/chr.bmp"},
                                           NameRow{"def.dat", "stg/def.dat"}, NameRow{"/games/pipola/", ""},
                                           NameRow{"/games/pipolax/pal.bmp", ""}, NameRow{"/home/me/.config/pipola/pipola.conf", ""},
                                           NameRow{"../../etc/passwd", ""}, NameRow{"", ""}));

}  // namespace
