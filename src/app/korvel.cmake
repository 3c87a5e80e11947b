# The console's window program.
add_executable(korvel korvel_main.cpp window_settle.cpp script_mode.cpp start_marks.cpp)
target_link_libraries(korvel PRIVATE korvel_ui korvel_host korvel_sim_backend korvel_hidapi
  Qt6::Widgets)
