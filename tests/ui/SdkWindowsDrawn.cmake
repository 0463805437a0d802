# The desktop SDK's windows drawn over the game's effects, in a hidden window.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_ui_sdk_windows_drawn
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdkWindowsDrawnTest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui
             voxa::engine_render)
    target_compile_definitions(voxa_tests_ui_sdk_windows_drawn PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()
