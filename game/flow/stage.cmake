# zel_stage: a dialog script with its tasks, buttons, boxes and in-game menu.
add_library(zel_stage STATIC ${CMAKE_CURRENT_LIST_DIR}/stage.cpp)
target_include_directories(zel_stage PUBLIC ${PROJECT_SOURCE_DIR})
# The task classes come with zel_task_factory, which the program links (tests bring their own).
target_link_libraries(zel_stage PUBLIC zel_story zel_core zel_ingame_menu zel_widgets)
