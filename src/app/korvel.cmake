# What the window program does around its window: the command line, the one running instance and
# where the window opens. A library of its own so that the window tests link it too.
add_library(korvel_app STATIC command_line.cpp single_instance.cpp window_placement.cpp)
target_link_libraries(korvel_app PUBLIC korvel_ui PRIVATE Qt6::Network)
target_compile_definitions(korvel_app PRIVATE KORVEL_VERSION="${PROJECT_VERSION}")

# The console's window program.
add_executable(korvel korvel_main.cpp window_settle.cpp script_mode.cpp start_marks.cpp)
target_link_libraries(korvel PRIVATE korvel_app korvel_ui korvel_host korvel_sim_backend
  korvel_hidapi Qt6::Widgets)
