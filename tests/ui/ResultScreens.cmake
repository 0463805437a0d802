# The result screens (win, fail, endless end) in the started game scene.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_result_screens
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ResultScreensTest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::ui voxa::devtools voxa::platform voxa::engine_app
             voxa::engine_java voxa::engine_ui voxa::engine_physics voxa::engine_audio)
    target_compile_definitions(voxa_tests_result_screens PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()

# The shipped script that plays to the win screen, through the executable.
if(TARGET voxa)
    voxa_test(voxa_tests_result_screens_script
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ResultScreensScriptTest.cpp
        DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_result_screens_script PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>" VOXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_dependencies(voxa_tests_result_screens_script voxa)
endif()
