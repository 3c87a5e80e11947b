# Filter text export and import of one output's equaliser (plain C++).
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/eq_text_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eq_text_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eq_text_reading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filter_table.cpp
)
