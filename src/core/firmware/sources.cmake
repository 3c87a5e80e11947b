# Firmware update: the image names and sums, the transfer the boot loader drives, and its watch.
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/firmware_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firmware_transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firmware_watch.cpp
)
