// The renderer chosen from what the machine offers: a name asked for wins, a machine with no
// device that draws on hardware gets SDL's software renderer without OpenGL being touched, and
// SDL decides as before wherever the EGL library does not say otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/case_names.h"
#include "platform/sdl/renderer_choice.h"

namespace {

using platform::sdl::EglDevice;
using platform::sdl::EglDevices;
using platform::sdl::GraphicsFacts;
using platform::sdl::RendererChoice;
using platform::sdl::RenderNode;

struct ChoiceCase {
    const char* name;
    GraphicsFacts facts;
    bool worth_asking;
    RendererChoice choice;
};

void PrintTo(const ChoiceCase& row, std::ostream* os) { *os << row.name; }

const RenderNode intel{"renderD128", "i915"};
const RenderNode vgem{"renderD128", "vgem"};
const RenderNode vkms{"renderD129", "vkms"};
const RenderNode unknown_driver{"renderD128", ""};
const EglDevice mesa_software{true, ""};
const EglDevice intel_device{false, "/dev/dri/renderD128"};
const EglDevice second_node_device{false, "/dev/dri/renderD129"};
const EglDevice unlisted_node_device{false, "/dev/dri/renderD130"};
const EglDevice nodeless_device{false, ""};  // NVIDIA's, without DRM

GraphicsFacts facts(std::vector<RenderNode> nodes, bool nvidia, EglDevices egl = {}, std::string asked = "")
{
    return GraphicsFacts{asked, nodes, nvidia, egl};
}

EglDevices listed(std::vector<EglDevice> devices) { return EglDevices{true, devices}; }

class RendererChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoiceTable, FollowsWhatTheMachineOffers)
{
    EXPECT_EQ(platform::sdl::worth_asking_egl(GetParam().facts), GetParam().worth_asking);
    EXPECT_EQ(platform::sdl::choose_renderer(GetParam().facts), GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, RendererChoiceTable,
    ::testing::Values(
        // Decided by the device folder alone.
        ChoiceCase{"NoDevicesAtAll", facts({}, false), false, RendererChoice::software},
        ChoiceCase{"OnlySoftwareDrmDrivers", facts({vgem, vkms}, false), false, RendererChoice::software},
        ChoiceCase{"AskedForByNameWithoutHardware", facts({}, false, {}, "opengl"), false, RendererChoice::as_asked},
        ChoiceCase{"AskedForByNameOverAnEglAnswer", facts({intel}, false, listed({mesa_software}), "opengl"), false, RendererChoice::as_asked},
        // Worth asking, and no answer: SDL decides as before.
        ChoiceCase{"HardwareNodeUnanswered", facts({intel}, false), true, RendererChoice::sdl_first},
        ChoiceCase{"SoftwareAndHardwareNodeUnanswered", facts({vgem, RenderNode{"renderD129", "amdgpu"}}, false), true, RendererChoice::sdl_first},
        ChoiceCase{"NodeOfAnUnknownDriverUnanswered", facts({unknown_driver}, false), true, RendererChoice::sdl_first},
        ChoiceCase{"NvidiaDeviceUnanswered", facts({}, true), true, RendererChoice::sdl_first},
        ChoiceCase{"AnEmptyList", facts({intel}, false, listed({})), true, RendererChoice::sdl_first},
        ChoiceCase{"DevicesGivenButNotAnswered", facts({intel}, false, EglDevices{false, {mesa_software}}), true, RendererChoice::sdl_first},
        // The EGL library's answer.
        ChoiceCase{"OnlyMesaSoftware", facts({intel}, false, listed({mesa_software})), true, RendererChoice::software},
        ChoiceCase{"NvidiaWithOnlyMesaSoftware", facts({}, true, listed({mesa_software})), true, RendererChoice::software},
        ChoiceCase{"AHardwareDevice", facts({intel}, false, listed({mesa_software, intel_device})), true, RendererChoice::sdl_first},
        ChoiceCase{"ADeviceOnASoftwareDriver", facts({intel, vkms}, false, listed({mesa_software, second_node_device})), true, RendererChoice::software},
        ChoiceCase{"ADeviceOnANodeNotSeen", facts({intel}, false, listed({mesa_software, unlisted_node_device})), true, RendererChoice::sdl_first},
        ChoiceCase{"ADeviceWithoutANode", facts({}, true, listed({mesa_software, nodeless_device})), true, RendererChoice::sdl_first},
        ChoiceCase{"ADeviceOnANodeOfAnUnknownDriver", facts({unknown_driver}, false, listed({intel_device})), true, RendererChoice::sdl_first}),
    test_support::RowName());

struct DriverCase {
    const char* driver;
    bool software;
};

class DrmDrivers : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DrmDrivers, SoftwareOnesAreKnownByName)
{
    EXPECT_EQ(platform::sdl::is_software_drm_driver(GetParam().driver), GetParam().software);
}

INSTANTIATE_TEST_SUITE_P(Drivers, DrmDrivers,
                         ::testing::Values(DriverCase{"vgem", true}, DriverCase{"vkms", true}, DriverCase{"i915", false},
                                           DriverCase{"virtio_gpu", false}, DriverCase{"", false}, DriverCase{"vgem2", false},
                                           DriverCase{"VGEM", false}),
                         [](const auto& row) { return test_support::plain_name(std::string("d_") + row.param.driver); });

}  // namespace
