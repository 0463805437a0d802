# The settings screen, the feedback panel and the paged scroll view, in the real game scene.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_ui_settings
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingUITest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/PanelFeedbackTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/ScrollViewManagerTest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::ui voxa::game voxa::platform voxa::devtools voxa::engine_app voxa::engine_java
             voxa::engine_ui)
    target_compile_definitions(voxa_tests_ui_settings PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()

# The settings script played by the game itself.
if(TARGET voxa)
    voxa_test(voxa_tests_ui_settings_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsScriptTest.cpp
        DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_ui_settings_script PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>" VOXA_SOURCE_TREE="${PROJECT_SOURCE_DIR}")
    add_dependencies(voxa_tests_ui_settings_script voxa)
endif()
