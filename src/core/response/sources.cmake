# The true magnitude response of an output's settings (plain C++).
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/biquad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crossover_sections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/channel_response.cpp
)
