# The diamond counts beside their icons, in the real game scene.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_ui_diamond_counts
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/DiamondCountsTest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui)
    target_compile_definitions(voxa_tests_ui_diamond_counts PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()
