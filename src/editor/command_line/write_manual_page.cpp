// The build's tool that writes pipoedit's manual page from its template: the line "@OPTIONS@"
// becomes one entry per row of the editor's option table, "@VERSION@" the version.
//
//   pipoedit-manual TEMPLATE OUTPUT VERSION

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "command_line/editor_option_table.h"

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT VERSION\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    if (!in || text.find("@OPTIONS@\n") == std::string::npos) {
        std::fprintf(stderr, "%s: no line \"@OPTIONS@\" to put the options in\n", argv[1]);
        return 1;
    }
    replaceAll(text, "@OPTIONS@\n", pipoedit::manualEntries(pipoedit::editorOptionTable()));
    replaceAll(text, "@VERSION@", argv[3]);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
