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
