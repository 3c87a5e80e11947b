# Editing rules: couplings, propagation, linking and bridging, strip and equaliser edits.
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/couplings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/propagate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/channel_edits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eq_edits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/channel_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/master_volume_edit.cpp
)
