# A keystroke edit through the console window to its write report, against the simulated
# processor.
if(KORVEL_BUILD_GUI AND TARGET korvel_sim_backend)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(strip_edit_bench strip_edit_bench.cpp)
  target_link_libraries(strip_edit_bench PRIVATE korvel_ui korvel_sim_backend benchmark::benchmark
    Qt6::Test)
endif()
