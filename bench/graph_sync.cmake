# Benchmark of the graph synchronisation tick of the main page (16 outputs).
if(TARGET korvel_ui)
  add_executable(graph_sync_bench ${CMAKE_CURRENT_LIST_DIR}/graph_sync_bench.cpp)
  target_link_libraries(graph_sync_bench PRIVATE korvel_ui benchmark::benchmark)
endif()
