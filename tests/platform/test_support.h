// Shared set-up of the platform tests: one headless window and a fresh scratch folder per test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/application.h"

namespace dm::test {

inline void InitApp() {
    ASSERT_TRUE(App().Init("Dravenmark test")) << App().Error();
    // Leftovers of an earlier test must not reach this one.
    while (App().ActiveForm() != nullptr) App().ActiveForm()->Hide();
    App().ProcessMessages();
}

inline std::string ScratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("dm_platform_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(DM_TEST_OUTPUT_DIR);
    return std::string(DM_TEST_OUTPUT_DIR) + "/" + name;
}

}  // namespace dm::test
