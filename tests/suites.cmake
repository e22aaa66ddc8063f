# Writes the CTest tests of a test program: each suite or case named in `own` below runs in a process of
# its own, the program's other suites share one. A process start costs about 0.25 s of CPU (some 120
# shared libraries), so a process per suite spent a third of the run starting; the long suites and cases
# still get theirs, so `ctest -j` spreads them over the cores and none holds up the end of the run.
# Run after the program is built: cmake -DEXE=<program> -DOUT=<file> -DENV=<a=1|b=2> -P suites.cmake
cmake_policy(SET CMP0057 NEW)

# <folder>/<Suite> or <folder>/<Suite>.<Case>: what reads text or speech with real engines, waits on
# real timers, or needs a desktop (the live suites, which skip without one and report so).
set(own
  account/CloudToken
  account/LicenseFiles
  agent/AgentToolsMasking
  app/LiveFigureMasking
  app/WindowTexts
  capture/HoldKeyLive
  capture/MarkReader
  capture/PointImage
  capture/PointOverlayLive
  capture/SessionWiring
  checks/PointDemo
  delivery/DeliveryLive
  onboarding/OnboardingRender
  platform/AtspiAccessibilityLive
  platform/BandReader
  platform/ModelProbe
  platform/PulseAudioInputLive
  platform/QtPasteboardLive
  platform/RecognitionModule
  platform/TextRecognizer
  platform/X11EventTapLive
  shots/Redactor
  shots/Redactor.ADenseScreenIsCoveredThenReadsClean
  shots/ShotExportTest.GalleryCopiesAndDragsAreMaskedAtFullSize
  shots/ShotExportTest.TheEngineProvesItselfAndACancelledCheckFails
  shots/WatcherFlow.WithMaskingOnThePastedImageIsMaskedAtFullSize
  speech/CloudStream
  speech/CloudStreamService.ASlowResultStillArrives
  speech/CloudStreamService.ScriptedFailuresGiveTheirReasons
  speech/CloudStreamService.StreamsSpeechAndGetsTheTidyTextBack
  speech/LocalSpeechTranscribe
  speech/ReadTestTest
  speech/RecorderTest
  window/PageRenders
)

execute_process(COMMAND ${EXE} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${errors}")
endif()

get_filename_component(program ${EXE} NAME)
string(REGEX REPLACE "^test_" "" folder ${program})
string(REPLACE "|" ";" env "${ENV}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
set(used "")
function(add_run name filter)
  list(APPEND used ${name})
  set(used "${used}" PARENT_SCOPE)
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES SKIP_RETURN_CODE 77 "
    "ENVIRONMENT [==[${env}]==])\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# A suite is a line at the start without indentation, ending with a dot; its cases follow, indented.
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite ${CMAKE_MATCH_1})
    if(suite MATCHES "^DISABLED_")
      set(suite "")
    else()
      list(APPEND suites ${suite})
      set(cases_${suite} "")
    endif()
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    set(case ${CMAKE_MATCH_1})
    if(NOT case MATCHES "^DISABLED_")
      list(APPEND cases_${suite} ${case})
    endif()
  endif()
endforeach()

# A case named in `own` leaves its suite's process; a suite named there takes its other cases along.
set(apart "")
set(shared_cases 0)
foreach(suite IN LISTS suites)
  set(own_cases "")
  set(rest 0)
  foreach(case IN LISTS cases_${suite})
    if("${folder}/${suite}.${case}" IN_LIST own)
      add_run(${folder}/${suite}.${case} "${suite}.${case}")
      list(APPEND own_cases "${suite}.${case}")
    else()
      math(EXPR rest "${rest} + 1")
    endif()
  endforeach()
  list(APPEND apart ${own_cases})
  if(rest EQUAL 0)
    continue()
  elseif("${folder}/${suite}" IN_LIST own)
    list(APPEND used ${folder}/${suite})
    list(JOIN own_cases ":" minus)
    if(minus)
      add_run(${folder}/${suite} "${suite}.*-${minus}")
    else()
      add_run(${folder}/${suite} "${suite}.*")
    endif()
    list(APPEND apart "${suite}.*")
  else()
    math(EXPR shared_cases "${shared_cases} + ${rest}")
  endif()
endforeach()

if(shared_cases GREATER 0)
  list(JOIN apart ":" excluded)
  if(excluded)
    add_run(${folder} "-${excluded}")
  else()
    add_run(${folder} "*")
  endif()
endif()
foreach(entry IN LISTS own)
  if(entry MATCHES "^${folder}/" AND NOT entry IN_LIST used)
    message(WARNING "${entry} in tests/suites.cmake names no suite or case of ${program}")
  endif()
endforeach()
file(WRITE ${OUT} "${script}")
