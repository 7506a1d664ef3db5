#pragma once
// Short fingerprints of bytes and of files: 64-bit FNV-1a, written as 16 hex digits. They tell
// whether two copies are the same (a recording and the data it is replayed on); they are no
// protection against someone who wants two different files to match.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::uint64_t HASH_START = 0xcbf29ce484222325ull;

// The hash of the bytes, going on from `from` (so that pieces can be hashed one after another).
std::uint64_t hash_bytes(std::string_view bytes, std::uint64_t from = HASH_START);

// 16 lower-case hex digits, and back (nothing for anything else).
std::string hash_hex(std::uint64_t hash);
std::optional<std::uint64_t> hash_from_hex(std::string_view hex);

// The hash of a regular file's bytes; nothing when it is not a regular file, cannot be read or
// is larger than max_size.
std::optional<std::uint64_t> hash_file(const std::string& native_path, std::size_t max_size = 64u << 20);

}  // namespace platform
