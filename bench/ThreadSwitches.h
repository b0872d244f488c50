#pragma once
// Context switches of every thread of this process, from /proc/self/task/*/status: a thread that
// sleeps and wakes up switches at least once per wake-up, so differences over an idle stretch count
// real wake-ups, not loop turns.

#include <dirent.h>

#include <fstream>
#include <map>
#include <string>

namespace vellomir::bench {

struct ThreadSwitches {
    std::string name;
    long long switches = 0;  // voluntary + involuntary
};

// tid -> its name and switches so far.
inline std::map<int, ThreadSwitches> ReadThreadSwitches() {
    std::map<int, ThreadSwitches> threads;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return threads;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        const std::string folder = std::string("/proc/self/task/") + entry->d_name;
        ThreadSwitches thread;
        std::ifstream(folder + "/comm") >> thread.name;
        std::ifstream status(folder + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                thread.switches += std::stoll(line.substr(line.find(':') + 1));
            }
        }
        threads[std::stoi(entry->d_name)] = thread;
    }
    ::closedir(tasks);
    return threads;
}

}  // namespace vellomir::bench
