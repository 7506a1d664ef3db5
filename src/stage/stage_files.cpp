#include "stage/stage_files.h"

#include <string>

std::FILE* open_data_file(const char* path) {
    // Until the platform's path service lands: separators only, names as written.
    std::string native(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    return std::fopen(native.c_str(), "rb");
}
