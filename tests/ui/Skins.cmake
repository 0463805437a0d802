# The skin screens and the rank list, played in the real game scene.
if(NOT TARGET engine_app OR NOT TARGET engine_java)
    return()
endif()
voxa_test(voxa_tests_ui_skins
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SkinScreenTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RankListTest.cpp
            ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
    DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui)
target_compile_definitions(voxa_tests_ui_skins PRIVATE
    VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")

if(TARGET voxa)
    voxa_test(voxa_tests_ui_skins_app SOURCES ${CMAKE_CURRENT_LIST_DIR}/SkinScriptTest.cpp
        DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_ui_skins_app PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>" VOXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_dependencies(voxa_tests_ui_skins_app voxa)
endif()
