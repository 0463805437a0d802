# The story's cut scenes: the controller in the real game scene, and a story played by the
# executable from its opening to its end.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_cutscene
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CutSceneTest.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui)
    target_compile_definitions(voxa_tests_cutscene PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()

if(TARGET voxa)
    voxa_test(voxa_tests_cutscene_app
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StoryRunTest.cpp DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_cutscene_app PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>" VOXA_PLAY_SCRIPTS="${PROJECT_SOURCE_DIR}/scripts/play")
    add_dependencies(voxa_tests_cutscene_app voxa)
endif()
