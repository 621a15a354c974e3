# The game-directory checks decode the pictures themselves and write a contact sheet as PNG.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DM_ART_TEST_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(test_art PRIVATE JPEG::JPEG GIF::GIF PkgConfig::DM_ART_TEST_CAIRO)
