// What every test of a window needs: a scratch folder, a place for review pictures, and a screen
// cleared of the forms an earlier test left up. Needs nothing but the platform layer.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/application.h"

namespace dm::testing {

// A fresh, empty folder of this process for one test of an area ("shell", "platform").
inline std::string ScratchFolder(const std::string& area, const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("dm_" + area + "_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Where a test leaves a picture for review.
inline std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(DM_TEST_OUTPUT_DIR);
    return std::string(DM_TEST_OUTPUT_DIR) + "/" + name;
}

// Opens the headless window (once). Scripted input comes a few milliseconds after a screen opens,
// so the guard that drops clicks on a newly opened modal screen is off for the tests; its own test
// turns it on.
inline bool InitTestWindow(const std::string& title) {
    App().ClickGuardMs = 0;
    return App().Init(title);
}

inline void HideAllForms() {
    App().ShowNote({}, 0);  // nor a note of the test before
    while (App().ActiveForm() != nullptr) App().ActiveForm()->Hide();
}

}  // namespace dm::testing
