#include "headless/output_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "platform/file_write.h"

namespace headless {
namespace {

// At most this many files wait to be written (a shot is 300 KB).
constexpr std::size_t MAX_PENDING = 16;

struct Job {
    std::string path;
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct Writer {
    std::mutex lock;
    std::condition_variable work;  // a job came, or the queue emptied
    std::deque<Job> pending;
    std::vector<std::vector<std::uint8_t>> spare;  // buffers already written out
    bool busy = false;  // the thread is writing a job taken off the queue
    std::string failed;  // the first file that could not be written
    std::thread thread;

    // The writing thread's own: folders known to exist.
    std::set<std::string> folders;
};

// Never destroyed: the harness ends with _Exit, after finish_output.
Writer& writer()
{
    static Writer& w = *new Writer;
    return w;
}

// Makes every missing folder on the way to `file`, each only the first time it is met.
void make_parent_folders(Writer& w, const std::string& file)
{
    const std::size_t last = file.rfind('/');
    if (last == std::string::npos || last == 0 || w.folders.count(file.substr(0, last))) return;
    for (std::size_t i = file.find('/', 1); i != std::string::npos; i = file.find('/', i + 1)) {
        const std::string folder = file.substr(0, i);
        if (w.folders.count(folder)) continue;
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return;
        w.folders.insert(folder);
    }
}

void run(Writer& w)
{
    std::unique_lock guard(w.lock);
    for (;;) {
        w.work.wait(guard, [&] { return !w.pending.empty(); });
        Job job = std::move(w.pending.front());
        w.pending.pop_front();
        w.busy = true;
        guard.unlock();
        make_parent_folders(w, job.path);
        const bool ok = platform::replace_output_file(job.path, job.bytes.data(), job.bytes.size());
        guard.lock();
        w.busy = false;
        if (!ok && w.failed.empty()) w.failed = job.name;
        if (w.spare.size() < MAX_PENDING) w.spare.push_back(std::move(job.bytes));
        w.work.notify_all();
    }
}

}  // namespace

std::vector<std::uint8_t> take_output_buffer()
{
    Writer& w = writer();
    std::lock_guard guard(w.lock);
    if (w.spare.empty()) return {};
    std::vector<std::uint8_t> buffer = std::move(w.spare.back());
    w.spare.pop_back();
    return buffer;
}

bool write_output(const std::string& path, const std::string& name, std::vector<std::uint8_t> bytes, std::string& failed)
{
    Writer& w = writer();
    std::unique_lock guard(w.lock);
    if (!w.thread.joinable()) w.thread = std::thread(run, std::ref(w));
    w.work.wait(guard, [&] { return w.pending.size() < MAX_PENDING; });
    w.pending.push_back(Job{path, name, std::move(bytes)});
    w.work.notify_all();
    failed = w.failed;
    return failed.empty();
}

bool finish_output(std::string& failed)
{
    Writer& w = writer();
    std::unique_lock guard(w.lock);
    w.work.wait(guard, [&] { return w.pending.empty() && !w.busy; });
    failed = w.failed;
    return failed.empty();
}

}  // namespace headless
