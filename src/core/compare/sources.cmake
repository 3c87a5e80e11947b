# A/B compare of two whole sets of the user's edits.
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ab_compare.cpp
)
