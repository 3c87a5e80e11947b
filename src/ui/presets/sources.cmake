# The preset manager window and its file dialogs.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_wnd.h
  ${CMAKE_CURRENT_LIST_DIR}/file_wnd_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_wnd_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preset_file_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preset_file_dialogs.h
)
