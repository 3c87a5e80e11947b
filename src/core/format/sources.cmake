# Value display formats and entry parsing (plain C++).
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/value_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/master_volume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_parse.cpp
)
