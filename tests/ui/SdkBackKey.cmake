# The back key over the desktop SDK's windows, in the real game scene.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_ui_sdk_back_key
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdkBackKeyTest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::ui voxa::devtools voxa::platform voxa::engine_app
             voxa::engine_java voxa::engine_ui)
    target_compile_definitions(voxa_tests_ui_sdk_back_key PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()
