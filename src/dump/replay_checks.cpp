#include "dump/replay_checks.h"

#include "dump/dump.h"
#include "platform/content_hash.h"
#include "platform/paths.h"

namespace script {

bool ReplayChecks::add(const Command& c)
{
    switch (c.op) {
    case Op::version: version_ = c.file; return true;
    case Op::data: data_.emplace_back(c.file, c.hash); return true;
    case Op::check_fields: names_ = c.names; return true;
    case Op::check: checks_[static_cast<std::uint32_t>(c.a)] = Recorded{c.hash, c.file}; return true;
    default: return false;
    }
}

std::vector<std::string> ReplayChecks::differences() const
{
    std::vector<std::string> lines;
    if (!version_.empty() && version_ != dump::program_version())
        lines.push_back(std::string("the recording was made by version ") + version_ + ", this is version " + dump::program_version());
    for (const auto& [name, hash] : data_) {
        const auto here = platform::hash_file(name);
        if (!here)
            lines.push_back(name + " is missing (the recording read it)");
        else if (*here != hash)
            lines.push_back(name + " differs from the one the recording was made with");
    }
    return lines;
}

ReplayChecks::Outcome ReplayChecks::check(std::uint32_t pass)
{
    Outcome out;
    const auto found = checks_.find(pass);
    if (found == checks_.end()) return out;
    const std::string json = dump::peek_state();
    const dump::StateCheck now = dump::check_of_dump(json, platform::program_folder());
    if (now.whole == found->second.whole) {
        last_agreeing_ = pass;
        agreeing_dump_ = json;
        return out;
    }
    out.agrees = false;
    out.fields = dump::differing_fields(names_, found->second.fields, now);
    out.last_agreeing = last_agreeing_;
    out.agreeing_dump = agreeing_dump_;
    return out;
}

}  // namespace script
