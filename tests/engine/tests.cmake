# The engine's protocol logic is compiled into its tests and its benchmark (main.cpp stays out).
file(GLOB dm_engine_logic CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp)
list(FILTER dm_engine_logic EXCLUDE REGEX "/main\\.cpp$")
if(TARGET test_engine)
    target_sources(test_engine PRIVATE ${dm_engine_logic})
endif()

# Scripted sessions: each transcript's commands are piped through the executable and its answers
# compared with the expected lines.
file(GLOB dm_engine_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scripts/*.txt)
foreach(script IN LISTS dm_engine_scripts)
    get_filename_component(script_name ${script} NAME_WE)
    add_test(NAME engine_script_${script_name}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:dravenmark-engine> ${script})
endforeach()

# The benchmark target is made after the tests; join it once the whole directory is read.
function(dm_engine_bench_sources)
    if(TARGET dravenmark_bench)
        file(GLOB logic CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp)
        list(FILTER logic EXCLUDE REGEX "/main\\.cpp$")
        target_sources(dravenmark_bench PRIVATE ${logic})
        target_compile_definitions(dravenmark_bench PRIVATE DM_ENGINE_LINKED=1)
    endif()
endfunction()
cmake_language(DEFER CALL dm_engine_bench_sources)
