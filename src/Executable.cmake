add_executable(voxa ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(voxa PRIVATE voxa_options voxa::engine_app)
target_link_libraries(voxa PRIVATE voxa_game)
set_target_properties(voxa PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
