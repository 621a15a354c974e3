// artgen <game dir> [--icons <dir>]: writes the pictures, sprite sheets, sounds and help pages of
// the game, and the desktop's icons of the game into <dir>.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "art.h"
#include "modules.h"

int main(int argc, char** argv) {
    std::string icons;
    if (argc == 4 && std::string(argv[2]) == "--icons") icons = argv[3];
    if (argc != 2 && icons.empty()) {
        std::fprintf(stderr, "usage: artgen <game directory> [--icons <directory>]\n");
        return 2;
    }
    // Without the fonts the screens were laid out for, the lettering would move: better no art.
    if (const std::string wrong = art::CheckFonts(); !wrong.empty()) {
        std::fprintf(stderr, "artgen: %s\n", wrong.c_str());
        return 1;
    }
    // Everything written is read by every user of an installed copy, whatever the builder's umask.
    ::umask(022);
    art::SetOutputRoot(argv[1]);
    art::RegisterSprites();
    art::RegisterScreens();
    art::RegisterUnits();
    art::RegisterSounds();
    art::RegisterHelp();
    art::RegisterIcons(icons);
    // Older builds made empty folders for the player's files here; they live in the user's
    // folder now. A folder that holds something is left alone (the game copies it over).
    for (const char* dir : {"BIN/BAZ", "BIN", "SAVE"}) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(argv[1]) / dir, ec);
    }

    auto& jobs = art::Jobs();
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex log;
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i].second();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(log);
                std::fprintf(stderr, "artgen: %s: %s\n", jobs[i].first.c_str(), e.what());
                ++failures;
            }
        }
    };
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    return failures ? 1 : 0;
}
