# The firmware update's transfer against the simulated processor.
if(KORVEL_BUILD_GUI)
  add_executable(firmware_bench firmware_bench.cpp)
  target_link_libraries(firmware_bench PRIVATE korvel_host korvel_sim_backend benchmark::benchmark
    Qt6::Core)
endif()
