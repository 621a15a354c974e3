# The game-directory checks decode the pictures themselves and write a contact sheet as PNG.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DM_ART_TEST_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(test_art PRIVATE JPEG::JPEG GIF::GIF PkgConfig::DM_ART_TEST_CAIRO)

# The generator is deterministic: two runs write the same bytes.
if(TARGET artgen)
    add_test(NAME artgen_is_deterministic
             COMMAND ${CMAKE_COMMAND} -DARTGEN=$<TARGET_FILE:artgen> -DWORK=${CMAKE_BINARY_DIR}/artgen-determinism
                     -P ${CMAKE_CURRENT_LIST_DIR}/determinism.cmake)
endif()

# The checks read the generated game directory: building them generates it first.
foreach(generator artgen_game game_maps quickhelp_game)
    if(TARGET ${generator})
        add_dependencies(test_art ${generator})
    endif()
endforeach()
