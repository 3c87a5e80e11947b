# The response graph widget.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/spectrum.h
  ${CMAKE_CURRENT_LIST_DIR}/spectrum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cardinal_spline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curve_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroke_raster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/true_response.h
  ${CMAKE_CURRENT_LIST_DIR}/true_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/true_response_paint.cpp
)
