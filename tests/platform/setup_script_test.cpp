#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

void write_program(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
}

// The set-up script run as a user without root on a machine that lacks every package:
// stand-ins for the system's programs record what apt-get was asked and with which
// frontend. The stand-in sudo clears the environment as sudo's default policy does.
TEST(SetupScript, InstallsThroughSudoWithoutPromptingWhenNotRoot) {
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

    const std::string command = "PATH='" + bin.string() + ":/usr/bin:/bin' sh '" PIPOLA_SOURCE_ROOT
                                "/scripts/setup.sh' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string calls = text.str();
    const auto install = calls.find("install -y --no-install-recommends");
    ASSERT_NE(install, std::string::npos) << calls;
    EXPECT_EQ(calls.find("frontend=unset"), std::string::npos) << calls;
    EXPECT_NE(calls.find("libsdl2-dev", install), std::string::npos) << calls;
}

}  // namespace
