# Writes one CTest test per GoogleTest suite of a test program: its cases share one process, so the
# program's start (about 120 shared libraries) and what a suite loads once (the text-recognition
# engines, the speech models) are paid per suite rather than per case.
# Run after the program is built: cmake -DEXE=<program> -DOUT=<file> -DENV=<a=1|b=2> -P suites.cmake
execute_process(COMMAND ${EXE} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${errors}")
endif()

# Named <folder>/<suite>: two folders may hold suites of the same name.
get_filename_component(program ${EXE} NAME)
string(REGEX REPLACE "^test_" "" folder ${program})
string(REPLACE "|" ";" env "${ENV}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite is a line at the start without indentation, ending with a dot; cases are indented.
  if(NOT line MATCHES "^([^ #][^ ]*)\\.$")
    continue()
  endif()
  set(suite ${CMAKE_MATCH_1})
  if(suite MATCHES "^DISABLED_")
    continue()
  endif()
  set(name ${folder}/${suite})
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES SKIP_RETURN_CODE 77 "
    "ENVIRONMENT [==[${env}]==])\n")
endforeach()
file(WRITE ${OUT} "${script}")
