# Textures, sprites and the sprite batcher, drawing through the device interface.
add_library(tessel_render STATIC
    ${CMAKE_CURRENT_LIST_DIR}/render_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/texture_cacher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decode_ahead.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry_keeper.cpp
)
target_link_libraries(tessel_render PUBLIC tessel_d3d tessel_image tessel_core)
