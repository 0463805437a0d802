# Shared compile settings for every target of the project.
add_library(voxa_options INTERFACE)
target_compile_options(voxa_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
target_compile_definitions(voxa_options INTERFACE
    $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>
    GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(VOXA_SANITIZE)
    # Undefined behaviour stops the program like an address error does, so that a report fails
    # the test that caused it instead of scrolling by in its output.
    target_compile_options(voxa_options INTERFACE -fsanitize=address,undefined
        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(voxa_options INTERFACE -fsanitize=address,undefined)
endif()

if(VOXA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzz build needs clang (the fuzz preset chooses it)")
    endif()
    # Every library is instrumented for coverage, so the fuzzer sees its way through the code it
    # feeds; only the harnesses link libFuzzer's main. Undefined behaviour stops the run as an
    # address error does, so that the fuzzer keeps the input. The function-type check is left
    # out: clang 14 cannot emit it for some coroutine bodies ("Cannot represent a difference
    # across sections").
    target_compile_options(voxa_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
        -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer)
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
    target_compile_definitions(${name} PRIVATE VOXA_TEST_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
    # Case names alone: printed parameter values may hold padding bytes that differ per run.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "VOXA_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets;VOXA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# voxa_game_module(NAME SOURCES... DEPS ...): the sources of one game subsystem (src/NAME). The
# subsystems call each other freely (the global manager holds every other manager), so they form
# one library, voxa_game; voxa::NAME names it too, for readable test dependencies.
function(voxa_game_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    target_sources(voxa_game PRIVATE ${ARG_SOURCES})
    list(FILTER ARG_DEPS EXCLUDE REGEX "^voxa::(framework|data|game|level|player|presentation|ui|platform|devtools)$")
    target_link_libraries(voxa_game PUBLIC ${ARG_DEPS})
    add_library(voxa::${name} ALIAS voxa_game)
endfunction()
