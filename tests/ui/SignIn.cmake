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
