# The preset manager's work without a window (korvelctl): file reading and writing, and the
# jobs that run the transfers and wait for the processor's confirmations.
target_sources(korvel_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/preset_file_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/job_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_jobs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/slot_jobs.cpp
)
