# Benchmarks of the response curve: one DrawResponse against the reference column scan, and a
# full repaint of the graph with 16 channels.
add_executable(graph_bench
  ${CMAKE_CURRENT_LIST_DIR}/graph_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/graph/response_oracle.cpp
)
target_include_directories(graph_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/graph)
target_link_libraries(graph_bench PRIVATE korvel_core benchmark::benchmark_main)
if(TARGET korvel_ui)
  target_link_libraries(graph_bench PRIVATE korvel_ui)
  target_compile_definitions(graph_bench PRIVATE KORVEL_BENCH_WIDGET=1)
endif()
# The repaint benchmarks include Qt, whose "emit" macro would rename a helper of the reference
# scan if both files were compiled in one batch.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../tests/graph/response_oracle.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
