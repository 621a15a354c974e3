# The installed-tree check: its driver, and the check of where a run's files go, here on the build
# tree (.ci/steps/70-install.sh runs the same on an installed copy, as an unprivileged user).
add_executable(dravenmark-install-check ${CMAKE_CURRENT_LIST_DIR}/install_check.cpp)
target_link_libraries(dravenmark-install-check PRIVATE dravenmark_ui)
# A build that reuses another build's game directory names it; otherwise it is found beside the
# programs as in any build tree.
set(dm_check_options)
if(NOT DM_GAME_DIR STREQUAL "${CMAKE_BINARY_DIR}/game")
    set(dm_check_options --data-dir ${DM_GAME_DIR})
endif()
add_test(NAME install_check_build_tree
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_check.sh $<TARGET_FILE:dravenmark-install-check>
                 $<TARGET_FILE:dravenmark> ${DM_GAME_DIR} ${dm_check_options})
set_tests_properties(install_check_build_tree PROPERTIES TIMEOUT 120)

add_test(NAME font_places_as_fontconfig
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/font_places.sh $<TARGET_FILE:dravenmark> ${DM_GAME_DIR})

if(TARGET artgen)
    add_test(NAME no_fonts_no_game
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/no_fonts.sh $<TARGET_FILE:dravenmark> $<TARGET_FILE:artgen>
                     ${DM_GAME_DIR})
endif()
