# Every screen's buttons lie wholly on the screen, on tall phones and on a tablet.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_ui_buttons_on_screen
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ButtonsOnScreenTest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui)
    target_compile_definitions(voxa_tests_ui_buttons_on_screen PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()
