# energy_add_qtest(NAME SOURCES src... [LIBS lib...] [LABELS label...] [ENVIRONMENT VAR=value...])
# Builds one Qt Test executable and registers it with CTest.
function(energy_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test energy_warnings ${ARG_LIBS})
  energy_node_program(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# energy_fail_on_window_teardown_race()
# Makes every test registered so far in the calling folder fail when its
# output holds what Qt prints as a window is freed while Qt's Wayland plugin
# still answers the compositor about its last frame
# (ui/services/after_last_frame.h): never tolerated in a test of the windows.
function(energy_fail_on_window_teardown_race)
  get_property(folder_tests DIRECTORY PROPERTY TESTS)
  set_tests_properties(${folder_tests} PROPERTIES FAIL_REGULAR_EXPRESSION
                       "QMutex: destroying locked mutex;QWaitCondition::wakeAll\\(\\): mutex (un)?lock failure")
endfunction()
