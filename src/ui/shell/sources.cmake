# The console's application shell: host window, main window frame, start area, app bar.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/model_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/source_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/secondary_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_area_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_bar_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/master_volume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_note.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_rest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ab_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_hint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resize_grips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_host_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/closing_writes.cpp
)

