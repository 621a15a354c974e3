# The yardsticks the whole-process benchmarks measure the game and the engine against.
add_executable(bench_bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bench_bare_window PRIVATE SDL2::SDL2)
add_executable(bench_echo_lines ${CMAKE_CURRENT_LIST_DIR}/echo_lines.cpp)
