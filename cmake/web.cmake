# The browser version (Emscripten, built by scripts/build-web.sh): the game as a page whose data is
# preloaded into the browser's memory and whose user folder lives in the browser's IndexedDB.
set(DM_WEB_DATA_DIR "" CACHE PATH "The game directory as packed for the page")
set(DM_WEB_FONT_DIR "" CACHE PATH "The Liberation fonts packed with the page")
if(NOT IS_DIRECTORY "${DM_WEB_DATA_DIR}" OR NOT IS_DIRECTORY "${DM_WEB_FONT_DIR}")
    message(FATAL_ERROR "DM_WEB_DATA_DIR and DM_WEB_FONT_DIR must name the folders to pack")
endif()
set(web ${CMAKE_SOURCE_DIR}/src/platform/web)

set(DM_WEB_LINK_OPTIONS
    # The nested modal loops (ShowModal, Pause, message boxes, the animations) give the browser its
    # turn by unwinding to it and back; their stacks need room.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
    -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME -sENVIRONMENT=web
    -sMINIFY_HTML=0  # Debian's emcc calls htmlmin wrongly; the page is small anyway
    -lidbfs.js -sFORCE_FILESYSTEM
    # SDL's WebAudio back end resumes its audio context on the first click or key.
    # (Named in a file: a '$' does not pass through CMake's and the shell's quoting intact.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json
    # What a script on the page may ask of the game (platform/inspect_web.cpp).
    -sEXPORTED_FUNCTIONS=_main,_dm_inspect,_dm_would_lose_work
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/pre.js" "SHELL:--js-library ${web}/library.js"
    "SHELL:--preload-file ${DM_WEB_DATA_DIR}@/game"
    "SHELL:--preload-file ${DM_WEB_FONT_DIR}@/usr/share/fonts/truetype/liberation2")
set(DM_WEB_LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${web}/library.js ${DM_WEB_DATA_DIR}/../packed.stamp)

set_target_properties(dravenmark PROPERTIES SUFFIX ".html")
target_link_options(dravenmark PRIVATE ${DM_WEB_LINK_OPTIONS})
set_property(TARGET dravenmark APPEND PROPERTY LINK_DEPENDS ${DM_WEB_LINK_DEPENDS})

# The world map's benchmark as a page of its own, linked as the game is (bench/web_bench.sh runs it).
find_package(benchmark CONFIG)
if(benchmark_FOUND)
    add_executable(dravenmark_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/map_bench.cpp)
    target_link_libraries(dravenmark_bench PRIVATE dravenmark_ui benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(dravenmark_bench PRIVATE DM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" DM_GAME_DIR="/game")
    set_target_properties(dravenmark_bench PROPERTIES SUFFIX ".html")
    target_link_options(dravenmark_bench PRIVATE ${DM_WEB_LINK_OPTIONS})
    set_property(TARGET dravenmark_bench APPEND PROPERTY LINK_DEPENDS ${DM_WEB_LINK_DEPENDS})
endif()
