#pragma once
// What a recording says about itself, held against its replay: the version and data files it
// was made with (compared before the game starts) and the state it reached at some passes
// (compared after each of those passes).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dump/script.h"
#include "dump/state_check.h"

namespace script {

class ReplayChecks {
public:
    // Takes a version, data, checkfields or check command; false for any other.
    bool add(const Command& command);

    // One line for each way the game here differs from the recording's: another version, a data
    // file that differs or is missing (looked up in the working folder, the game folder).
    std::vector<std::string> differences() const;

    bool due(std::uint32_t pass) const { return pass != 0 && checks_.count(pass) != 0; }

    // The outcome of the check of the state now against the recording's at `pass` (0: the
    // state at the end).
    struct Outcome {
        bool agrees = true;
        std::vector<std::string> fields;  // those that differ
        std::uint32_t last_agreeing = 0;  // 0: none agreed before
        std::string agreeing_dump;  // the state at that pass
    };
    Outcome check(std::uint32_t pass);

private:
    struct Recorded {
        std::uint64_t whole = 0;
        std::string fields;
    };
    std::string version_;
    std::vector<std::pair<std::string, std::uint64_t>> data_;
    std::vector<std::string> names_;
    std::map<std::uint32_t, Recorded> checks_;
    std::uint32_t last_agreeing_ = 0;
    std::string agreeing_dump_;
};

}  // namespace script
