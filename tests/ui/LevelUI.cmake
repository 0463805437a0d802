# The level HUD and the revive panel, in the game scene played headless.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_ui_level
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/LevelUITest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui)
    target_compile_definitions(voxa_tests_ui_level PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()

# The revive scripts of scripts/play, played by the executable.
if(TARGET voxa)
    voxa_test(voxa_tests_ui_level_scripts
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/LevelUIScriptTest.cpp DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_ui_level_scripts PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>"
        VOXA_PLAY_SCRIPTS_DIR="${PROJECT_SOURCE_DIR}/scripts/play")
    add_dependencies(voxa_tests_ui_level_scripts voxa)
endif()
