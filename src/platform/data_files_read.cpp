#include "platform/data_files_read.h"

#include <mutex>
#include <set>

#include "platform/content_hash.h"
#include "platform/paths.h"

namespace platform::data_files_read {
namespace {

struct Log {
    std::mutex lock;
    std::string game_folder;
    std::set<std::string> seen;
    std::vector<std::pair<std::string, std::uint64_t>> fresh;
};

Log& log()
{
    static Log l;
    return l;
}

bool left_out(const std::string& name) { return name == "palfile.dat"; }

void opened(const std::string& native_path)
{
    Log& l = log();
    std::string folder;
    {
        std::lock_guard<std::mutex> hold(l.lock);
        folder = l.game_folder;
    }
    const std::string name = name_in_game_folder(native_path, folder, working_folder());
    if (name.empty() || left_out(name)) return;
    const auto hash = hash_file(native_path);
    if (!hash) return;
    std::lock_guard<std::mutex> hold(l.lock);
    if (!l.seen.insert(name).second) return;
    l.fresh.emplace_back(name, *hash);
}

}  // namespace

std::string name_in_game_folder(const std::string& native_path, const std::string& game_folder, const std::string& working_folder)
{
    if (native_path.empty() || game_folder.empty()) return {};
    std::string whole = native_path[0] == '/' ? native_path : working_folder + native_path;
    // "./" and "//" say nothing about where the file lies.
    for (std::size_t at; (at = whole.find("/./")) != std::string::npos;) whole.erase(at, 2);
    for (std::size_t at; (at = whole.find("//")) != std::string::npos;) whole.erase(at, 1);
    if (whole.compare(0, game_folder.size(), game_folder) != 0 || whole.size() == game_folder.size()) return {};
    const std::string name = whole.substr(game_folder.size());
    if (name == ".." || name.rfind("../", 0) == 0 || name.find("/../") != std::string::npos) return {};
    return name;
}

void start(const std::string& game_folder)
{
    {
        std::lock_guard<std::mutex> hold(log().lock);
        log().game_folder = game_folder;
    }
    set_opened_file_observer(&opened);
}

void stop() { set_opened_file_observer(nullptr); }

std::vector<std::pair<std::string, std::uint64_t>> take_new()
{
    std::lock_guard<std::mutex> hold(log().lock);
    auto fresh = std::move(log().fresh);
    log().fresh.clear();
    return fresh;
}

}  // namespace platform::data_files_read
