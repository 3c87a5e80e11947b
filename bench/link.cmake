# Benchmarks of the live link against the simulated processor.
if(KORVEL_BUILD_GUI)
  add_executable(link_bench link_bench.cpp)
  target_link_libraries(link_bench PRIVATE korvel_host korvel_sim_backend benchmark::benchmark Qt6::Core)
endif()
