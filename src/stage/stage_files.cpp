#include "stage/stage_files.h"

#include "platform/paths.h"

std::FILE* open_data_file(const char* path) { return platform::open_data_file(path); }
