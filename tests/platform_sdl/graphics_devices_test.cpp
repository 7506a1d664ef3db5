// The machine's graphics devices read from its device folder and the kernel's DRM classes, and
// the EGL library asked in a child process: on a machine without a render node the game picks
// SDL's software renderer up front, and a fake device folder makes it ask the EGL library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "platform/sdl/graphics_devices.h"

namespace {

namespace fs = std::filesystem;
using platform::sdl::GraphicsPlaces;

struct DeviceCase {
    const char* name;
    std::vector<std::string> devices;  // files made under the device folder
    std::vector<std::string> drivers;  // "renderD128=i915": the node's driver link
    std::string nodes;  // the render nodes found, "renderD128=i915 ..."
    bool nvidia;
};

void PrintTo(const DeviceCase& row, std::ostream* os) { *os << row.name; }

class GraphicsDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(GraphicsDevices, AreFoundByTheirDeviceFilesAndDriverLinks)
{
    const test_support::ScratchFolder dev("dev");
    const test_support::ScratchFolder sys("sys");
    for (const std::string& device : GetParam().devices) {
        fs::create_directories((dev.path() / device).parent_path());
        std::ofstream(dev.path() / device) << "";
    }
    for (const std::string& link : GetParam().drivers) {
        const std::string node = link.substr(0, link.find('='));
        fs::create_directories(sys.path() / node / "device");
        fs::create_directory_symlink("../../../bus/pci/drivers/" + link.substr(link.find('=') + 1), sys.path() / node / "device" / "driver");
    }
    const GraphicsPlaces places{dev.string(), sys.string(), "libEGL.so.1"};
    const platform::sdl::GraphicsFacts facts = platform::sdl::device_facts(places, "opengl");
    std::string nodes;
    for (const platform::sdl::RenderNode& n : facts.render_nodes) nodes += (nodes.empty() ? "" : " ") + n.name + "=" + n.driver;
    EXPECT_EQ(nodes, GetParam().nodes);
    EXPECT_EQ(facts.nvidia_device, GetParam().nvidia);
    EXPECT_EQ(facts.asked_renderer, "opengl");
    EXPECT_FALSE(facts.egl.answered);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, GraphicsDevices,
    ::testing::Values(DeviceCase{"NoDevicesAtAll", {}, {}, "", false},
                      DeviceCase{"OnlyADisplayController", {"dri/card0"}, {}, "", false},
                      DeviceCase{"ARenderNodeWithItsDriver", {"dri/card0", "dri/renderD128"}, {"renderD128=i915"}, "renderD128=i915", false},
                      DeviceCase{"ARenderNodeWithoutDriverLink", {"dri/renderD128"}, {}, "renderD128=", false},
                      DeviceCase{"TwoNodesInNameOrder", {"dri/renderD129", "dri/by-path/x", "dri/renderD128"}, {"renderD129=vgem", "renderD128=amdgpu"}, "renderD128=amdgpu renderD129=vgem", false},
                      DeviceCase{"NvidiaWithoutDrm", {"nvidia0", "nvidiactl"}, {}, "", true},
                      DeviceCase{"NamesThatOnlyLookLikeThem", {"dri/xrenderD128", "nvidia0", "nvidiactl0"}, {}, "", false}),
    test_support::RowName());

bool egl_library_present()
{
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    return egl != nullptr;  // left loaded: a vendor may not survive being unloaded
}

TEST(EglQuery, ListsTheMachinesDevicesFromAChildProcess)
{
    if (!egl_library_present()) GTEST_SKIP() << "no libEGL.so.1 on this machine";
    platform::sdl::EglQuery query("libEGL.so.1");
    const platform::sdl::EglDevices devices = query.take(std::chrono::seconds(10));
    ASSERT_TRUE(devices.answered);
    // Mesa lists its software rasteriser on every machine.
    EXPECT_TRUE(std::any_of(devices.devices.begin(), devices.devices.end(), [](const auto& d) { return d.software && d.render_node.empty(); }));
    for (const platform::sdl::EglDevice& d : devices.devices)
        if (!d.software) {
            EXPECT_EQ(d.render_node.rfind("/dev/dri/renderD", 0), 0u) << d.render_node;
        }
    EXPECT_FALSE(query.take(std::chrono::seconds(1)).answered) << "a second take has nothing";
}

TEST(EglQuery, WithoutTheLibraryThereIsNoAnswer)
{
    platform::sdl::EglQuery query("libEGL-that-is-not-there.so.1");
    EXPECT_FALSE(query.take(std::chrono::seconds(10)).answered);
}

// The whole path a machine with a render node takes, on a fake device folder: asked and
// answered, the choice follows the EGL library's devices.
TEST(EglQuery, DecidesForAFakeRenderNode)
{
    if (!egl_library_present()) GTEST_SKIP() << "no libEGL.so.1 on this machine";
    const test_support::ScratchFolder dev("dev");
    fs::create_directories(dev.path() / "dri");
    std::ofstream(dev.path() / "dri" / "renderD128") << "";
    const GraphicsPlaces places{dev.string(), dev.string() + "/none", "libEGL.so.1"};
    platform::sdl::GraphicsFacts facts = platform::sdl::device_facts(places, "");
    ASSERT_TRUE(platform::sdl::worth_asking_egl(facts));
    platform::sdl::EglQuery query(places.egl_library);
    facts.egl = query.take(std::chrono::seconds(10));
    ASSERT_TRUE(facts.egl.answered);
    const bool hardware = std::any_of(facts.egl.devices.begin(), facts.egl.devices.end(), [](const auto& d) { return !d.software; });
    EXPECT_EQ(platform::sdl::choose_renderer(facts), hardware ? platform::sdl::RendererChoice::sdl_first : platform::sdl::RendererChoice::software);
}

}  // namespace
