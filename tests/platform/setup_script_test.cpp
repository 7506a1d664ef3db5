#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

void write_program(const fs::path& path, const std::string& body)
{
    std::ofstream(path) << "#!/bin/sh\n"
                        << body;
    chmod(path.c_str(), 0755);
}

struct SetupCase {
    const char* name;
    const char* mode;  // the script's argument
    std::vector<std::string> wanted;  // packages it must install
    std::vector<std::string> unwanted;  // packages it must leave alone
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class SetupScript : public ::testing::TestWithParam<SetupCase> {};

// The set-up script run as a user without root on a machine that lacks every package:
// stand-ins for the system's programs record what apt-get was asked and with which
// frontend. The stand-in sudo clears the environment as sudo's default policy does.
TEST_P(SetupScript, InstallsThroughSudoWithoutPromptingWhenNotRoot)
{
    const SetupCase& c = GetParam();
    const test_support::ScratchFolder scratch("setup");
    const fs::path root = scratch.path();
    const fs::path bin = root / "bin";
    const fs::path log = root / "apt.log";
    fs::create_directories(bin);
    write_program(bin / "dpkg-query", "echo 'unknown ok not-installed'\n");
    write_program(bin / "id", "echo 1000\n");
    write_program(bin / "sudo", "exec env -i PATH=\"$PATH\" \"$@\"\n");
    write_program(bin / "apt-get", "echo \"frontend=${DEBIAN_FRONTEND:-unset} $*\" >> '" + log.string() + "'\n");
    write_program(bin / "cmake", "exit 0\n");

    const std::string command = "PATH='" + bin.string() + ":/usr/bin:/bin' sh '" PIPOLA_SOURCE_ROOT "/scripts/setup.sh' " + std::string(c.mode) + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string calls = text.str();
    const auto install = calls.find("install -y --no-install-recommends");
    ASSERT_NE(install, std::string::npos) << calls;
    EXPECT_EQ(calls.find("frontend=unset"), std::string::npos) << calls;
    // Names are matched with the spaces around them, so "sox" is not found in "libsox".
    const std::string installed = calls.substr(install, calls.find('\n', install) - install) + " ";
    for (const std::string& p : c.wanted) EXPECT_NE(installed.find(" " + p + " "), std::string::npos) << p;
    for (const std::string& p : c.unwanted) EXPECT_EQ(installed.find(" " + p + " "), std::string::npos) << p;
}

const std::vector<std::string> GAME = {"g++", "cmake", "ninja-build", "libsdl2-dev", "libfluidsynth-dev",
                                       "fonts-ipafont-gothic", "qt6-base-dev"};
const std::vector<std::string> TEST_ONLY = {"xvfb", "xauth", "xdotool", "sox", "clang", "libclang-rt-14-dev",
                                            "libgtest-dev", "libgmock-dev", "libbenchmark-dev"};

std::vector<std::string> both(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(Modes, SetupScript,
                         ::testing::Values(SetupCase{"Game", "game", GAME, TEST_ONLY},
                                           SetupCase{"Tests", "tests", both(GAME, TEST_ONLY), {}},
                                           SetupCase{"Default", "", both(GAME, TEST_ONLY), {}}),
                         [](const ::testing::TestParamInfo<SetupCase>& row) { return std::string(row.param.name); });

}  // namespace
