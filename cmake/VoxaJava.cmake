# The JDK: javac for the Java sources and the JNI headers for the JNI back-end. Include this file in
# every CMakeLists.txt that builds jars; it sets VOXA_HAVE_JDK in the including scope and says, once
# per configuration, which JDK it found or what is left out without one. The JVM library itself is
# loaded at run time, so nothing links against it.
if(NOT DEFINED VOXA_JAVA_RELEASE)
    set(VOXA_JAVA_RELEASE 17 CACHE STRING "Java release the Java sources are compiled for")
endif()

find_package(Java 17 COMPONENTS Development QUIET)
if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    # Take the JNI headers and libjvm from the JDK whose javac was found, not from any JDK lying
    # around.
    file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" voxa_javac)
    get_filename_component(voxa_jdk_bin "${voxa_javac}" DIRECTORY)
    get_filename_component(JAVA_HOME "${voxa_jdk_bin}" DIRECTORY)
endif()
if(Java_FOUND)
    find_package(JNI COMPONENTS JVM QUIET)
endif()

if(Java_FOUND AND JNI_FOUND)
    set(VOXA_HAVE_JDK TRUE)
    include(UseJava)
    get_property(voxa_reported GLOBAL PROPERTY VOXA_JDK_REPORTED)
    if(NOT voxa_reported)
        message(STATUS "JDK ${Java_VERSION_STRING}: javac ${Java_JAVAC_EXECUTABLE}, JVM ${JAVA_JVM_LIBRARY}")
        set_property(GLOBAL PROPERTY VOXA_JDK_REPORTED TRUE)
    endif()
else()
    set(VOXA_HAVE_JDK FALSE)
    if(NOT Java_FOUND)
        set(voxa_jdk_missing "no javac of Java 17 or later")
    else()
        set(voxa_jdk_missing "no JNI headers or JVM library next to ${Java_JAVAC_EXECUTABLE}")
    endif()
    # A CI run has to build and run everything: there a missing JDK stops the configuration.
    string(TOLOWER "$ENV{CI}" voxa_ci)
    if(voxa_ci MATCHES "^(true|1|yes|on)$")
        message(FATAL_ERROR "No JDK found (${voxa_jdk_missing}), and with CI=true the JNI Java "
                            "back-end and its tests may not be left out. Install "
                            "openjdk-17-jdk-headless (scripts/install-deps).")
    endif()
    get_property(voxa_reported GLOBAL PROPERTY VOXA_JDK_REPORTED)
    if(NOT voxa_reported)
        message(WARNING "No JDK found (${voxa_jdk_missing}): the JNI Java back-end, its jars and "
                        "its tests are left out. Install openjdk-17-jdk-headless "
                        "(scripts/install-deps) to build them.")
        set_property(GLOBAL PROPERTY VOXA_JDK_REPORTED TRUE)
    endif()
endif()

# voxa_java_jar(NAME SOURCES a.java ... [INCLUDE_JARS jar-targets...]): compiles the sources with
# javac into NAME.jar under <build>/java; NAME is the target.
function(voxa_java_jar name)
    cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDE_JARS" ${ARGN})
    set(CMAKE_JAVA_COMPILE_FLAGS --release ${VOXA_JAVA_RELEASE} -encoding UTF-8 -Xlint:all -Werror)
    add_jar(${name} SOURCES ${ARG_SOURCES} INCLUDE_JARS ${ARG_INCLUDE_JARS}
        OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
endfunction()

# voxa_java_jar_path(TARGET MACRO JAR_TARGET): TARGET is built after the jar, and its sources see
# the jar's path as the string macro MACRO.
function(voxa_java_jar_path target macro jar)
    add_dependencies(${target} ${jar})
    get_target_property(jar_file ${jar} JAR_FILE)
    target_compile_definitions(${target} PRIVATE ${macro}="${jar_file}")
endfunction()
