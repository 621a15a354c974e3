# The quick-help pages are made deterministically: two runs write the same bytes.
if(TARGET quickhelp)
    add_test(NAME quickhelp_is_deterministic
             COMMAND ${CMAKE_COMMAND} -DQUICKHELP=$<TARGET_FILE:quickhelp> -DGAME=${DM_GAME_DIR}
                     -DWORK=${CMAKE_BINARY_DIR}/quickhelp-determinism -P ${CMAKE_CURRENT_LIST_DIR}/determinism.cmake)
    set_tests_properties(quickhelp_is_deterministic PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy")
endif()
