# The back key on the menu's side screens, played by the executable.
if(TARGET voxa)
    voxa_test(voxa_tests_ui_back_key_scripts
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/BackKeyScriptTest.cpp DEPS nlohmann_json::nlohmann_json)
    target_compile_definitions(voxa_tests_ui_back_key_scripts PRIVATE
        VOXA_EXECUTABLE="$<TARGET_FILE:voxa>"
        VOXA_PLAY_SCRIPTS_DIR="${PROJECT_SOURCE_DIR}/scripts/play")
    add_dependencies(voxa_tests_ui_back_key_scripts voxa)
endif()
