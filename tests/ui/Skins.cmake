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
