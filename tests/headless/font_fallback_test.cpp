// Text on a system without the Japanese gothic face: fontconfig's best face for Japanese, or
// any face it has, draws the loading notice instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness_run.h"

namespace {

namespace fs = std::filesystem;

// The pixels of a shot (an 8-bit BMP with a full colour table) that are not palette index 0.
int inked_pixels(const std::string& bmp)
{
    int inked = 0;
    for (std::size_t i = 14 + 40 + 1024; i < bmp.size(); ++i) inked += bmp[i] != 0;
    return inked;
}

std::string loading_notice_shot()
{
    const auto r = harness::run("wait 0\nshot s.bmp\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    const std::string shot = harness::read_text(r.work / "s.bmp");
    fs::remove_all(r.work);
    return shot;
}

TEST(FontFallback, WithoutTheGothicFaceTextIsDrawnInAnotherFace)
{
    const std::string usual = loading_notice_shot();
    ASSERT_GT(inked_pixels(usual), 0) << "the loading notice is drawn";

    // A fontconfig set-up that knows every installed font except the gothic face.
    char pattern[] = "/tmp/pipola-fonts-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    std::ofstream(folder / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "  <dir>/usr/share/fonts</dir>\n  <cachedir>"
        << (folder / "cache").string() << "</cachedir>\n"
                                          "  <selectfont><rejectfont>\n"
                                          "    <glob>*ipa*</glob><glob>*japanese*</glob>\n"
                                          "    <pattern><patelt name=\"family\"><string>IPAGothic</string></patelt></pattern>\n"
                                          "  </rejectfont></selectfont>\n</fontconfig>\n";
    const char* previous = std::getenv("FONTCONFIG_FILE");
    const std::string kept = previous ? previous : "";
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
    const std::string other = loading_notice_shot();
    if (previous)
        setenv("FONTCONFIG_FILE", kept.c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    fs::remove_all(folder);

    EXPECT_GT(inked_pixels(other), 100) << "the loading notice is still drawn";
    EXPECT_NE(other, usual) << "in a face other than the gothic one";
}

}  // namespace
