# The console's small dialogs: message, channel name, reset scope; the look of the file dialogs.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/skin_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog_look.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/custom_ch_name_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reset_eq_wnd.cpp
)
