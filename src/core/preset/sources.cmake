# Preset files and transfers: the single-preset file, the whole-device file and its transfer,
# the processor's preset slots.
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_preset_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_preset_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preset_slots.cpp
)
