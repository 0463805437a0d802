add_executable(voxa ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(voxa PRIVATE voxa_options voxa::engine_app)
# Every game module that exists is linked in.
foreach(folder framework data game level player presentation ui platform)
    if(TARGET voxa_${folder})
        target_link_libraries(voxa PRIVATE voxa::${folder})
    endif()
endforeach()
set_target_properties(voxa PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
