# The channel tools: delay calculator, delay groups, sub channels, input level matrix.
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tool_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delay_calculator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delay_group_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sub_channel_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_level_matrix.cpp
)
