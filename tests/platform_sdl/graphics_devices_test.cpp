// Whether the machine offers graphics hardware for OpenGL, read from its device folder: the
// game picks SDL's software renderer up front when it does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "platform/sdl/graphics_devices.h"

namespace {

namespace fs = std::filesystem;

struct DeviceCase {
    const char* name;
    std::vector<std::string> devices;  // files made under the device folder
    bool hardware;
};

void PrintTo(const DeviceCase& row, std::ostream* os) { *os << row.name; }

class GraphicsDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(GraphicsDevices, AreFoundByTheirDeviceFiles)
{
    const test_support::ScratchFolder dev("dev");
    for (const std::string& device : GetParam().devices) {
        fs::create_directories((dev.path() / device).parent_path());
        std::ofstream(dev.path() / device) << "";
    }
    EXPECT_EQ(platform::sdl::offers_graphics_hardware(dev.string()), GetParam().hardware);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, GraphicsDevices,
    ::testing::Values(DeviceCase{"NoDevicesAtAll", {}, false}, DeviceCase{"OnlyADisplayController", {"dri/card0"}, false},
                      DeviceCase{"ARenderNode", {"dri/card0", "dri/renderD128"}, true},
                      DeviceCase{"ASecondRenderNodeOnly", {"dri/by-path/x", "dri/renderD129"}, true},
                      DeviceCase{"NvidiaWithoutDrm", {"nvidia0", "nvidiactl"}, true},
                      DeviceCase{"ANameThatOnlyLooksLikeOne", {"dri/xrenderD128", "nvidia0"}, false}),
    test_support::RowName());

}  // namespace
