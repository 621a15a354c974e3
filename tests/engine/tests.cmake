#The engine's protocol logic comes with its library.
if (TARGET test_engine)
    target_link_libraries(test_engine PRIVATE dravenmark_engine)
endif()
if (TARGET test_engine_ui)
    target_link_libraries(test_engine_ui PRIVATE dravenmark_engine)
endif()

#Scripted sessions : each transcript's commands are piped through the executable and its answers
#compared with the expected lines.
file(GLOB dm_engine_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scripts/*.txt)
foreach(script IN LISTS dm_engine_scripts)
    get_filename_component(script_name ${script} NAME_WE)
    add_test(NAME engine_script_${script_name}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_script.sh $<TARGET_FILE:dravenmark-engine> ${script})
endforeach()

# The example bot of docs/engine-protocol.md plays ten Make Profit missions: each must reach its end
# with no command refused (its last line gives the missions won and the mean score).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    add_test(NAME engine_bot_trader
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/bots/trader.py $<TARGET_FILE:dravenmark-engine>
                     --seeds 1-10)
    # The minimal bot written out in the document runs as it is written there.
    add_test(NAME engine_bot_minimal
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_doc_bot.sh ${Python3_EXECUTABLE}
                     ${CMAKE_SOURCE_DIR}/docs/engine-protocol.md $<TARGET_FILE:dravenmark-engine>)
else()
    message(WARNING "python3 not found: the trading bot's test is left out")
endif()

add_test(NAME engine_command_line
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/command_line.sh $<TARGET_FILE:dravenmark-engine>)

add_test(NAME engine_input_limits
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/input_limits.sh $<TARGET_FILE:dravenmark-engine>)

# A bot session recorded with the engine's answers: replayed, the engine must answer byte for byte
# as it did when the session was recorded (record_bot_session.sh writes both files again).
if(TARGET dravenmark_engine)
    add_executable(record_bot_session ${CMAKE_CURRENT_LIST_DIR}/record_bot_session.cpp)
    target_link_libraries(record_bot_session PRIVATE dravenmark_engine)
endif()
add_test(NAME engine_recorded_bot_session
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay_recorded.sh $<TARGET_FILE:dravenmark-engine>
                 ${CMAKE_CURRENT_LIST_DIR}/recorded/bot_session.commands
                 ${CMAKE_CURRENT_LIST_DIR}/recorded/bot_session.answers)
add_test(NAME engine_answers_each_line_at_once
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/answers_each_line.sh $<TARGET_FILE:dravenmark-engine>)

# A 400-mission session of the random bot, compared with the digest of the transcript recorded
# before the rules were reorganised: any change in what the game does shows as a different digest.
# tests/engine/bot_session.sh --diff REF shows the first differing lines against commit REF.
if(TARGET dravenmark_engine)
    add_executable(engine_bot_session ${CMAKE_CURRENT_LIST_DIR}/bot_session.cpp)
    target_link_libraries(engine_bot_session PRIVATE dravenmark_engine)
    add_test(NAME engine_bot_400_missions
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/bot_session.sh $<TARGET_FILE:engine_bot_session>
                     ${CMAKE_CURRENT_LIST_DIR}/bot_400_missions.sha256 ${DM_TEST_OUTPUT_DIR})
endif()
