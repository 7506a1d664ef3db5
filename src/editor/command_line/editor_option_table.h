#pragma once
// pipoedit's own options as one table: the command line's reader, --help and the manual page's
// OPTIONS section are all made from it, so an option is added in one place. Standard C++ only:
// it is read before Qt starts, and the build's manual page writer uses it without Qt.

#include <span>
#include <string>
#include <string_view>

namespace pipoedit {

enum class EditorOptionId {
    help,
    version,
};

struct EditorOption {
    EditorOptionId id;
    std::string_view name;  // the long name, without "--"
    char letter;  // the short form ("-h"), or 0 for none
    std::string_view help;  // --help's text; the manual page makes a sentence of it
};

struct EditorOptionTable {
    std::string_view program;  // "pipoedit"
    std::string_view operands;  // what follows the program in the usage line
    std::string_view summary;  // the line under the usage line
    std::span<const EditorOption> options;
    std::string_view epilogue;  // --help's text after the options
};

const EditorOptionTable& editorOptionTable();

// The option "--name" or "-x" names, or nullptr.
const EditorOption* findLongOption(const EditorOptionTable& table, std::string_view name);
const EditorOption* findShortOption(const EditorOptionTable& table, char letter);

// "Usage: pipoedit [OPTION]...\n", the summary, one line per option and the epilogue.
std::string helpText(const EditorOptionTable& table);

// The manual page's entries in roff, one ".TP" paragraph per option in the table's order.
std::string manualEntries(const EditorOptionTable& table);

}  // namespace pipoedit
