# The GUI monkey: the game driven by seeded random input (see monkey.cpp). CI runs it long under
# a real X server (.ci/steps/80-gui-monkey.sh); here a short run on the headless driver keeps it
# working.
add_executable(dravenmark-monkey ${CMAKE_CURRENT_LIST_DIR}/monkey.cpp)
target_link_libraries(dravenmark-monkey PRIVATE dravenmark_ui)
target_compile_definitions(dravenmark-monkey PRIVATE DM_GAME_DIR="${DM_GAME_DIR}")

add_test(NAME gui_monkey_short
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_monkey.sh $<TARGET_FILE:dravenmark-monkey> 250 3
                 ${DM_TEST_OUTPUT_DIR}/monkey_short.log MenuScreen ScenarioScreen)
set_tests_properties(gui_monkey_short PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
