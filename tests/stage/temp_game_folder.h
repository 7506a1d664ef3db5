// A throw-away game folder that the test works in: created empty with a stg/ folder, made the
// working folder, and removed again with the previous working folder restored.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempGameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        char pattern[] = "/tmp/pipola-stage-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directory(root_ / "stg");
        std::filesystem::current_path(root_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(root_);
    }
    void write_file(const std::string& relative, const std::string& bytes) {
        std::ofstream out(root_ / relative, std::ios::binary);
        out << bytes;
    }
    std::filesystem::path root_;
    std::filesystem::path previous_;
};
