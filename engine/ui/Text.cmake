# The text service (fonts, line layout, rasterised strings) joins the ui module from its own list.
target_sources(engine_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Font.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextLayoutBreaks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextRaster.cpp)
target_link_libraries(engine_ui PUBLIC PkgConfig::SDL2_TTF voxa::engine_render voxa::engine_resources)
