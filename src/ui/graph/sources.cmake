# The response graph widget.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/spectrum.h
  ${CMAKE_CURRENT_LIST_DIR}/spectrum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/true_response_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/corner_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measure_paint.cpp
)
