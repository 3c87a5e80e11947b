# The equaliser fit: time of a 10- and a 31-band fit, and the fit quality on generated car-like and
# smooth measurements beside no equaliser and the one-peak-at-a-time fitter.
add_executable(fit_bench
  ${CMAKE_CURRENT_LIST_DIR}/fit_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/fit/generated_measurement.cpp
)
target_include_directories(fit_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/fit)
target_link_libraries(fit_bench PRIVATE korvel_core benchmark::benchmark_main)
