// Shared set-up of the platform tests: one headless window and a fresh scratch folder per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../support/window_fixture.h"
#include "platform/application.h"

namespace dm::test {

using testing::OutputPath;

inline void InitApp() {
    ASSERT_TRUE(testing::InitTestWindow("Dravenmark test")) << App().Error();
    // Leftovers of an earlier test must not reach this one.
    testing::HideAllForms();
    App().ProcessMessages();
}

inline std::string ScratchDir(const std::string& name) {
    return testing::ScratchFolder("platform", name);
}

}  // namespace dm::test
