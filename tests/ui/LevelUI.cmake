# The level HUD and the revive panel, in the game scene played headless.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_ui_level
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/LevelUITest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui)
    target_compile_definitions(voxa_tests_ui_level PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()
