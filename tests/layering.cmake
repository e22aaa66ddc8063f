# The folder rules of src/: which folders a file may include from, judged by its own folder alone.
# Run as `cmake -DSRC=<src folder> -P layering.cmake`; fails on the first report with every breach listed.
# A folder under src/ without a rule fails too: whoever adds it decides where it sits.

# Layers from the bottom: platform, base, ui (shared widgets), net; then the subsystems; then the modes.
set(rule_platform platform)
set(rule_base platform base)
set(rule_ui platform base ui)
set(rule_net platform base net)
set(common platform base ui net)
# Subsystems: the layers below, their own files and only these arrows to siblings.
set(rule_account ${common} account)
set(rule_speech ${common} speech account delivery)
set(rule_delivery ${common} delivery)
set(rule_history ${common} history)
set(rule_capture ${common} capture speech delivery history)
set(rule_shots ${common} shots)
set(rule_updates ${common} updates)
set(rule_agent ${common} agent)
# The first-run flow: welcome and setup panes, setup steps, strip and banner, tour, help window.
set(rule_onboarding ${common} onboarding)
# The main window and its pages: where the subsystems' views meet, below the application shell.
set(rule_window ${common} window account speech delivery history capture shots updates agent)
# Where subsystems meet: everything above, but never the modes that run the application.
set(below_modes platform base ui net account speech delivery history capture shots updates agent onboarding window
  app)
set(rule_app ${below_modes})
# The self-check and render modes: everything up to the application; nothing but the mode table
# includes them.
set(rule_checks ${below_modes} checks)
set(rule_mockups ${below_modes} mockups)
# The mode table, which lists every mode in order: anything under src/ (never tests/).
set(rule_modes ANY)

cmake_minimum_required(VERSION 3.25)

if(NOT SRC)
  message(FATAL_ERROR "SRC not set")
endif()
get_filename_component(SRC ${SRC} ABSOLUTE)

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
set(known "")
foreach(folder ${folders})
  if(IS_DIRECTORY ${SRC}/${folder})
    list(APPEND known ${folder})
  endif()
endforeach()

set(breaches "")
foreach(folder ${known})
  if(NOT DEFINED rule_${folder})
    list(APPEND breaches "src/${folder}/ has no rule in tests/layering.cmake: decide where it sits")
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" folder ${file})
  if(folder STREQUAL file)
    continue()  # main.cpp: the entry point includes what it starts
  endif()
  if(NOT DEFINED rule_${folder})
    continue()  # reported above
  endif()
  file(STRINGS ${SRC}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
    if(target MATCHES "\\.\\.")
      list(APPEND breaches "src/${file}: \"${target}\" climbs out of its folder")
      continue()
    endif()
    if(NOT target MATCHES "/")
      continue()  # a generated file beside the source (moc)
    endif()
    string(REGEX MATCH "^[^/]+" to ${target})
    if(to STREQUAL "tests")
      list(APPEND breaches "src/${file}: includes \"${target}\" from tests/")
    elseif(NOT to IN_LIST known)
      list(APPEND breaches "src/${file}: \"${target}\" names no folder of src/")
    elseif(NOT rule_${folder} STREQUAL "ANY" AND NOT to IN_LIST rule_${folder})
      list(APPEND breaches "src/${file}: ${folder}/ may not include ${to}/ (\"${target}\")")
    endif()
  endforeach()
endforeach()

if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "Layering holds over ${count} files")
