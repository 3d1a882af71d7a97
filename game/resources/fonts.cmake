# Bitmap fonts and text drawing.
add_library(zel_fonts STATIC ${CMAKE_CURRENT_LIST_DIR}/font.cpp)
target_link_libraries(zel_fonts PUBLIC tessel_render zel_binary tessel_core)
