# The main menu, the video start page and the help page, in the real game scene.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_main_menu
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainMenuTest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui)
    target_compile_definitions(voxa_tests_main_menu PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()

if(TARGET voxa)
    voxa_test(voxa_tests_menu_scripts SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuScriptsTest.cpp
        DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_menu_scripts PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>" VOXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_dependencies(voxa_tests_menu_scripts voxa)
endif()
