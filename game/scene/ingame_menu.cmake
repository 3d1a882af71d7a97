# The in-game menu and the scene buttons' layouts, used by the stage.
add_library(zel_ingame_menu STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ingame_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_buttons.cpp
)
target_link_libraries(zel_ingame_menu PUBLIC zel_options_dialog zel_book_dialogs zel_widgets zel_core)
