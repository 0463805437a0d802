# Shared compile settings for every target of the project.
add_library(voxa_options INTERFACE)
target_compile_options(voxa_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
target_compile_definitions(voxa_options INTERFACE
    $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>
    GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(VOXA_SANITIZE)
    target_compile_options(voxa_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(voxa_options INTERFACE -fsanitize=address,undefined)
endif()

# voxa_engine_module(NAME SOURCES... DEPS ...): one static library per engine module.
function(voxa_engine_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(engine_${name} STATIC ${ARG_SOURCES})
    add_library(voxa::engine_${name} ALIAS engine_${name})
    target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(engine_${name} PUBLIC voxa_options ${ARG_DEPS})
endfunction()

# voxa_test(NAME SOURCES... DEPS ...): one GoogleTest executable registered with CTest.
function(voxa_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE voxa_options ${ARG_DEPS} voxa_test_support GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "VOXA_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets;VOXA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# voxa_game_module(NAME SOURCES... DEPS ...): one static library per game subsystem (src/NAME).
function(voxa_game_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(voxa_${name} STATIC ${ARG_SOURCES})
    add_library(voxa::${name} ALIAS voxa_${name})
    target_include_directories(voxa_${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(voxa_${name} PUBLIC voxa_options ${ARG_DEPS})
endfunction()
