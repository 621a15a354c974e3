// artgen <game dir>: writes the pictures, sprite sheets, sounds and help pages of the game.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "art.h"
#include "modules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <game directory>\n");
        return 2;
    }
    art::SetOutputRoot(argv[1]);
    art::RegisterSprites();
    art::RegisterScreens();
    art::RegisterUnits();
    art::RegisterSounds();
    art::RegisterHelp();

    // The writable folders exist from the start so the save dialog has somewhere to begin.
    for (const char* dir : {"SAVE", "BIN/BAZ"})
        std::filesystem::create_directories(std::filesystem::path(argv[1]) / dir);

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
