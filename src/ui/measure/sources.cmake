# Tuning from measurements: the graph's measurement menu, the house curve window and the fit
# window.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/measure_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/house_curve_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fit_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measure_menu.cpp
)
