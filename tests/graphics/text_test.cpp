// Text boxes: wrapping, alignment, clipping and the background modes.
#include <string>
#include <vector>

#include "display_fixture.h"
#include "graphics/text.h"
#include "graphics/text_layout.h"
#include "platform/font.h"
#include "platform/text_encoding.h"

namespace {

// Code page 932 bytes of a UTF-8 literal.
std::string sjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

class Wrapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::FontDesc desc;
        desc.height = 20;
        font = platform::font_create(desc);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override { platform::font_release(font); }

    std::vector<std::string> lines(const std::string& text, int width)
    {
        TextLine found[64];
        const int count = layout_text_lines(*font, text, width, found, 64);
        std::vector<std::string> out;
        for (int i = 0; i < count && i < 64; ++i) out.push_back(text.substr(found[i].start, found[i].length));
        return out;
    }
    int width(const std::string& text) { return platform::text_width(*font, text); }

    platform::Font* font = nullptr;
};

TEST_F(Wrapping, LatinTextBreaksAtBlanks)
{
    const int two_words = width("alpha beta");
    EXPECT_EQ(lines("alpha beta gamm delta", two_words), (std::vector<std::string>{"alpha beta", "gamm delta"}));
    EXPECT_EQ(lines("alpha beta gamma", two_words - 1), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(lines("alpha   beta", width("alpha")), (std::vector<std::string>{"alpha", "beta"}));
    // A word wider than the box stands alone and is not split.
    EXPECT_EQ(lines("a extraordinarily b", width("a extra")),
              (std::vector<std::string>{"a", "extraordinarily", "b"}));
    EXPECT_EQ(lines("fits", 1000), (std::vector<std::string>{"fits"}));
}

TEST_F(Wrapping, JapaneseTextBreaksBetweenCharacters)
{
    const std::string text = sjis("ステージをクリアしました");
    const int three = width(sjis("ステー"));
    const std::vector<std::string> expected = {sjis("ステー"), sjis("ジをク"), sjis("リアし"), sjis("ました")};
    EXPECT_EQ(lines(text, three + three / 6), expected);
    // A Latin word beside Japanese text breaks off it as well.
    EXPECT_EQ(lines(sjis("ゴールGOAL"), width(sjis("ゴール"))), (std::vector<std::string>{sjis("ゴール"), "GOAL"}));
}

TEST_F(Wrapping, NewlinesStartLinesAndEmptyLinesCount)
{
    EXPECT_EQ(lines("one\ntwo\r\n\nfour\n", 1000), (std::vector<std::string>{"one", "two", "", "four"}));
    EXPECT_EQ(lines("", 1000), (std::vector<std::string>{""}));
}

class TextBox : public DisplayTest {
protected:
    struct Extent {
        int left = 10000, top = 10000, right = -1, bottom = -1;
        int count = 0;
    };
    Extent extent_of(uint8_t colour, int x0 = 0, int y0 = 0, int x1 = SCREEN_W, int y1 = SCREEN_H)
    {
        Extent e;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (back().pixel(x, y) != colour) continue;
                e.left = std::min(e.left, x), e.right = std::max(e.right, x + 1);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y + 1);
                ++e.count;
            }
        }
        return e;
    }
    void draw(int left, int top, int right, int bottom, const std::string& text, int alignment, int transparent = 1)
    {
        text_begin(20);
        text_colours(COLOUR_WHITE, COLOUR_NAVY, transparent);
        text_box(left, top, right, bottom, text.c_str(), alignment);
        text_end();
    }
    static constexpr uint8_t WHITE = 1;  // the indices of the test palette
    static constexpr uint8_t NAVY = 3;
};

TEST_F(TextBox, AlignsEachLineLeftRightOrCentred)
{
    for (const int alignment : {ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTRE, 99}) {
        fill_back(0);
        draw(100, 50, 500, 200, "MMMM", alignment);
        const Extent e = extent_of(WHITE);
        ASSERT_GT(e.count, 0);
        const int ink_width = e.right - e.left;
        if (alignment == ALIGN_LEFT) {
            EXPECT_LE(std::abs(e.left - 100), 2);
        } else if (alignment == ALIGN_RIGHT) {
            EXPECT_LE(std::abs(e.right - 500), 2);
        } else {
            EXPECT_LE(std::abs((e.left + e.right) - 600), 3) << "code " << alignment << " centres, ink " << ink_width;
        }
        EXPECT_GE(e.top, 50);
    }
}

TEST_F(TextBox, WrapsLinesDownwardsAndClipsToTheBox)
{
    fill_back(0);
    draw(0, 0, 640, 30, "AAAA\nBBBB\nCCCC", ALIGN_LEFT);
    const Extent e = extent_of(WHITE);
    EXPECT_LT(e.bottom, 31) << "the third line lies below the box and the second is cut at its bottom";
    EXPECT_GT(extent_of(WHITE, 0, 20, 640, 30).count, 0) << "the second line starts at y 20";

    fill_back(0);
    draw(10, 10, 40, 100, "WWWWWWWWWW", ALIGN_LEFT);  // one word, far wider than the box
    const Extent cut = extent_of(WHITE);
    EXPECT_GE(cut.left, 10);
    EXPECT_LE(cut.right, 40);
}

TEST_F(TextBox, OpaqueModePaintsTheCellsAndTransparentModeOnlyTheGlyphs)
{
    fill_back(0);
    draw(0, 0, 640, 480, "Hi", ALIGN_LEFT, 0);
    const Extent cells = extent_of(NAVY);
    EXPECT_EQ(cells.top, 0);
    EXPECT_EQ(cells.bottom, 20);
    EXPECT_EQ(cells.left, 0);

    fill_back(0);
    draw(0, 0, 640, 480, "Hi", ALIGN_LEFT, 1);
    EXPECT_EQ(extent_of(NAVY).count, 0);
    EXPECT_GT(extent_of(WHITE).count, 0);
}

TEST_F(TextBox, DebugPrintIsWhiteOnNavy)
{
    fill_back(0);
    debug_print(0, 450, "FPS:%d", 58);
    const Extent box = extent_of(NAVY);
    EXPECT_EQ(box.top, 450);
    EXPECT_EQ(box.bottom, 462);
    EXPECT_GT(extent_of(WHITE).count, 0);
}

}  // namespace
