# The channel tool windows: delay calculator, delay groups, input levels, sub channels.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tool_widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delay_calc_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delay_group_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/in_vol_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sub_ch_sel_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_openers.cpp
)
