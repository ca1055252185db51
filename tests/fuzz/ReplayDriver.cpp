// Replays files through a fuzz target, as CI does: no random search, each
// input once, under a time bound per input and a memory bound, so a reader
// that loops or allocates without end fails the replay. Plain C++ (a
// watchdog thread for the time, the system's limit or the sanitizer's
// allocator for the memory), so it builds with any compiler.
//
//   target [-timeout=SECONDS] [-rss_limit_mb=MB] FILE|FOLDER...
//
// Folders are read recursively in name order. Every input's name is printed
// before it runs, so a crash report follows the name of its input.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__has_include)
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#define SW_HAVE_RLIMIT 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SW_ADDRESS_SANITIZER 1
#endif
#endif

#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// Stops the process when one input runs longer than the bound.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds bound) : bound_(bound), thread_([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void Start(const std::string& input) {
        std::lock_guard<std::mutex> lock(mutex_);
        input_ = input;
        deadline_ = std::chrono::steady_clock::now() + bound_;
        running_ = true;
        changed_.notify_all();
    }

    void Stop() {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
        changed_.notify_all();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            if (!running_) {
                changed_.wait(lock);
                continue;
            }
            if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && running_ &&
                std::chrono::steady_clock::now() >= deadline_) {
                std::fprintf(stderr, "replay: TIMEOUT: %s ran longer than %lld s\n", input_.c_str(),
                             static_cast<long long>(bound_.count()));
                std::fflush(stderr);
                std::_Exit(70);
            }
        }
    }

    std::chrono::seconds bound_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string input_;
    std::chrono::steady_clock::time_point deadline_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

void Collect(const fs::path& path, std::vector<fs::path>& inputs) {
    if (fs::is_directory(path)) {
        std::vector<fs::path> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            if (entry.path().filename().string().rfind('.', 0) == 0) continue;  // hidden files
            entries.push_back(entry.path());
        }
        std::sort(entries.begin(), entries.end());
        for (const fs::path& entry : entries) Collect(entry, inputs);
    } else {
        inputs.push_back(path);
    }
}

bool Option(const std::string& argument, const std::string& name, long long& value) {
    const std::string prefix = "-" + name + "=";
    if (argument.rfind(prefix, 0) != 0) return false;
    value = std::atoll(argument.c_str() + prefix.size());
    return true;
}

// Without the address sanitizer (which reserves far more address space
// than it uses, and bounds allocations itself) the system's limit serves.
void LimitMemory(long long megabytes) {
#if defined(SW_HAVE_RLIMIT) && !defined(SW_ADDRESS_SANITIZER)
    const rlim_t bytes = static_cast<rlim_t>(megabytes) << 20;
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
#else
    (void)megabytes;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    long long timeout = 5;
    long long memory = 2048;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (Option(argument, "timeout", timeout) || Option(argument, "rss_limit_mb", memory)) continue;
        if (!fs::exists(argument)) {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", argument.c_str());
            return 2;
        }
        Collect(fs::absolute(argument), inputs);
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no input given\n");
        return 2;
    }
    LimitMemory(memory);

    Watchdog watchdog{std::chrono::seconds(std::max(1LL, timeout))};
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (!file.good() && !file.eof()) {
            std::fprintf(stderr, "replay: cannot read %s\n", input.string().c_str());
            return 2;
        }
        std::printf("replay: %s\n", input.string().c_str());
        std::fflush(stdout);
        watchdog.Start(input.string());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        watchdog.Stop();
    }
    std::printf("replay: %zu inputs passed\n", inputs.size());
    return 0;
}
