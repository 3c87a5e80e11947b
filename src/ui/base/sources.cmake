# Services every window uses: the packed skin, the language, the frame's link, the keyboard focus.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/korvel_skin.qrc
)
