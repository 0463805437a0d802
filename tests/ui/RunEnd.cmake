# The pause panel over a level, in the started game scene.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_ui_pause
        SOURCES ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp PauseUITest.cpp
        DEPS voxa::game voxa::ui voxa::platform voxa::engine_app voxa::engine_java
             voxa::engine_ui voxa::engine_input)
    target_compile_definitions(voxa_tests_ui_pause PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()

# The scripts of scripts/play that end runs, played by the executable.
if(TARGET voxa)
    voxa_test(voxa_tests_ui_runend_scripts
        SOURCES RunEndScriptTest.cpp DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_ui_runend_scripts PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>"
        VOXA_PLAY_SCRIPTS_DIR="${PROJECT_SOURCE_DIR}/scripts/play")
    add_dependencies(voxa_tests_ui_runend_scripts voxa)
endif()
