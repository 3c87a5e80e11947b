# Measurements and target curves for tuning from measurements (plain C++): the reader of
# measurement files, the level between a measurement's points, targets, the level shift and one
# output's measurement session.
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/measurement_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/response_curve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/target_curve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_shift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measure_session.cpp
)
