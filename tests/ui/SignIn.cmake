# The daily sign-in and the lucky turntable, played in the game scene.
if(TARGET engine_app AND TARGET engine_java)
    voxa_test(voxa_tests_signin
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/SignInTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RoundUITest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/DailyRewardsWorld.cpp
                ${PROJECT_SOURCE_DIR}/tests/game/GameFlowWorld.cpp
        DEPS voxa::game voxa::platform voxa::engine_app voxa::engine_java voxa::engine_ui)
    target_compile_definitions(voxa_tests_signin PRIVATE
        VOXA_GAME_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/tests/game/assets")
endif()

if(TARGET voxa)
    voxa_test(voxa_tests_signin_app
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/SignInScriptTest.cpp
        DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_signin_app PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>" VOXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_dependencies(voxa_tests_signin_app voxa)
endif()
