# The setup window: settings, language, firmware update entry, factory reset, About; the firmware
# update's image dialog and the boot loader prompt.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/setup_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_opener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firmware_flow.cpp
)
