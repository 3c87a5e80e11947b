# Response curve model (plain C++).
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/plot_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curve_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cubic_sampling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pen_colors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cardinal_spline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroke_raster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curve_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/true_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measure_curves.cpp
)
