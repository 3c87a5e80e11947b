# The true response overlay of the graph: repaint with 16 outputs, and one output's samples.
if(TARGET korvel_ui)
  add_executable(true_response_bench ${CMAKE_CURRENT_LIST_DIR}/true_response_bench.cpp)
  target_link_libraries(true_response_bench PRIVATE korvel_ui benchmark::benchmark_main)
endif()
