# The equaliser fit: peaking bands that make a measurement follow a target (plain C++; Eigen's
# Levenberg-Marquardt solver, header-only, is compiled into eq_fit.cpp alone).
find_package(Eigen3 3.3 REQUIRED NO_MODULE)
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/band_steps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fit_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peak_slopes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/half_height_q.cpp
  ${CMAKE_CURRENT_LIST_DIR}/step_refine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fit_result.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eq_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/baseline_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measured_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output_fit.cpp
)
target_link_libraries(korvel_core PRIVATE Eigen3::Eigen)
