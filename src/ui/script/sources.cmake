# The scenario driver: scripts that play real input on the running console window.
target_sources(korvel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/script_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_runner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_input_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_questions.cpp
)
# Qt's test library marks the driver's wheel turns as coming from the window system.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(korvel_ui PRIVATE Qt6::Test)
