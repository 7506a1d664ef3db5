// A throw-away game folder that the test works in: created empty with a stg/ folder, made the
// working folder, and removed again with the previous working folder restored.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/scratch_folder.h"

class TempGameFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        root_ = scratch_.path();
        std::filesystem::create_directory(root_ / "stg");
        std::filesystem::current_path(root_);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous_);
    }
    void write_file(const std::string& relative, const std::string& bytes)
    {
        std::ofstream out(root_ / relative, std::ios::binary);
        out << bytes;
    }
    test_support::ScratchFolder scratch_{"stage"};
    std::filesystem::path root_;
    std::filesystem::path previous_;
};
