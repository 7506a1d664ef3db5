// The EGL library's device list as the asking child hands it over: written and read back the
// same, and refused whole when it is cut short or holds anything else.
#include <gtest/gtest.h>

#include <string>

#include "../support/case_names.h"
#include "platform/sdl/egl_devices.h"

namespace {

using platform::sdl::EglDevice;
using platform::sdl::EglDevices;

TEST(EglDevicesText, RoundTrips)
{
    const EglDevices devices{true, {EglDevice{true, ""}, EglDevice{false, "/dev/dri/renderD128"}, EglDevice{false, ""}}};
    const std::string text = platform::sdl::egl_devices_text(devices);
    EXPECT_EQ(text, "device software\ndevice hardware /dev/dri/renderD128\ndevice hardware\nend\n");
    const EglDevices back = platform::sdl::parse_egl_devices(text);
    ASSERT_TRUE(back.answered);
    ASSERT_EQ(back.devices.size(), 3u);
    EXPECT_TRUE(back.devices[0].software);
    EXPECT_FALSE(back.devices[1].software);
    EXPECT_EQ(back.devices[1].render_node, "/dev/dri/renderD128");
    EXPECT_FALSE(back.devices[2].software);
    EXPECT_EQ(back.devices[2].render_node, "");
}

TEST(EglDevicesText, AnEmptyListIsStillAnAnswer)
{
    EXPECT_EQ(platform::sdl::egl_devices_text(EglDevices{true, {}}), "end\n");
    const EglDevices back = platform::sdl::parse_egl_devices("end\n");
    EXPECT_TRUE(back.answered);
    EXPECT_TRUE(back.devices.empty());
    EXPECT_TRUE(platform::sdl::parse_egl_devices("end").answered);
}

TEST(EglDevicesText, NoAnswerIsWrittenAsNothing)
{
    EXPECT_EQ(platform::sdl::egl_devices_text(EglDevices{false, {EglDevice{true, ""}}}), "");
}

struct RefusedCase {
    const char* name;
    const char* text;
};

class RefusedEglDevicesText : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEglDevicesText, IsNoAnswer)
{
    const EglDevices devices = platform::sdl::parse_egl_devices(GetParam().text);
    EXPECT_FALSE(devices.answered);
    EXPECT_TRUE(devices.devices.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedEglDevicesText,
    ::testing::Values(RefusedCase{"Nothing", ""}, RefusedCase{"CutBeforeTheEnd", "device software\ndevice hardware /dev/dri/renderD128\n"},
                      RefusedCase{"CutInALine", "device software\ndevice hard"}, RefusedCase{"AnUnknownKind", "device firmware\nend\n"},
                      RefusedCase{"AnUnknownLine", "device software\nprinter\nend\n"}, RefusedCase{"ARelativeNode", "device hardware dri/renderD128\nend\n"},
                      RefusedCase{"AWordTooMany", "device hardware /dev/dri/renderD128 x\nend\n"}, RefusedCase{"MoreAfterTheEnd", "device software\nend\ndevice software\n"},
                      RefusedCase{"AnEndWithSpaces", "device software\nend \n"}),
    test_support::RowName());

struct ExtensionCase {
    const char* name;
    const char* list;
    const char* extension;
    bool listed;
};

class EglExtensionLists : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(EglExtensionLists, HoldWholeNamesOnly)
{
    EXPECT_EQ(platform::sdl::lists_extension(GetParam().list, GetParam().extension), GetParam().listed);
}

constexpr const char* mesa_software = "EGL_MESA_device_software";

INSTANTIATE_TEST_SUITE_P(
    Lists, EglExtensionLists,
    ::testing::Values(ExtensionCase{"Alone", "EGL_MESA_device_software", mesa_software, true},
                      ExtensionCase{"First", "EGL_MESA_device_software EGL_EXT_device_drm_render_node", mesa_software, true},
                      ExtensionCase{"Last", "EGL_EXT_device_drm EGL_MESA_device_software", mesa_software, true},
                      ExtensionCase{"AfterALongerOne", "EGL_MESA_device_software2 EGL_MESA_device_software", mesa_software, true},
                      ExtensionCase{"WithATrailingSpace", "EGL_EXT_device_drm EGL_MESA_device_software ", mesa_software, true},
                      ExtensionCase{"Absent", "EGL_EXT_device_drm EGL_EXT_device_drm_render_node", mesa_software, false},
                      ExtensionCase{"OnlyALongerName", "EGL_MESA_device_software2", mesa_software, false},
                      ExtensionCase{"OnlyAShorterName", "EGL_EXT_device_drm_render_node", "EGL_EXT_device_drm", false},
                      ExtensionCase{"InsideAnotherName", "XEGL_MESA_device_software", mesa_software, false},
                      ExtensionCase{"AnEmptyList", "", mesa_software, false},
                      ExtensionCase{"NoList", nullptr, mesa_software, false},
                      ExtensionCase{"AnEmptyName", "EGL_EXT_device_drm", "", false}),
    test_support::RowName());

}  // namespace
