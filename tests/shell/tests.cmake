# The game process the shell's tests end from outside (a signal to a running mission).
add_executable(dravenmark-test-child ${CMAKE_CURRENT_LIST_DIR}/game_child.cpp)
target_link_libraries(dravenmark-test-child PRIVATE dravenmark_ui)
if(TARGET test_shell_ui)
    add_dependencies(test_shell_ui dravenmark-test-child)
    target_compile_definitions(test_shell_ui PRIVATE DM_TEST_CHILD="$<TARGET_FILE:dravenmark-test-child>")
endif()
