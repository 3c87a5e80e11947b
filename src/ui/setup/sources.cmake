# The setup window: settings, language, firmware update entry, factory reset, About.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/setup_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_opener.cpp
)
