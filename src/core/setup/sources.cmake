# The setup window's values and the factory reset.
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/setup_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/factory_reset.cpp
)
