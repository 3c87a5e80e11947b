# Undo and redo of the user's edits: the edited settings apart from the model, and the history.
target_sources(korvel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/edit_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_history.cpp
)
