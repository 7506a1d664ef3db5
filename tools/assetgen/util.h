// Small helpers shared by the builders: reading sources, writing outputs only when they change,
// and reporting source errors with their place.
#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace fs = std::filesystem;

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string read_text(const fs::path& path);
std::vector<std::string> split_lines(const std::string& text);
std::vector<std::string> split_words(const std::string& line);
// Writes bytes to path unless the file already holds exactly them; returns true when written.
bool write_if_changed(const fs::path& path, const std::vector<uint8_t>& bytes);
bool write_if_changed(const fs::path& path, const std::string& text);

// Little-endian byte appenders for the binary formats.
void put16(std::vector<uint8_t>& out, uint32_t v);
void put32(std::vector<uint8_t>& out, uint32_t v);
void put16be(std::vector<uint8_t>& out, uint32_t v);
void put32be(std::vector<uint8_t>& out, uint32_t v);

}  // namespace assetgen
