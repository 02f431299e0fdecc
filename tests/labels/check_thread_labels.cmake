# cmake -DMANIFEST=file -P check_thread_labels.cmake: fails when a source of a
# test program starts a thread and the program carries no threads label (nor
# says why its threads only wait). MANIFEST sets `programs` and, for each,
# <program>_sources, <program>_labels and <program>_waits.
cmake_minimum_required(VERSION 3.20)
include(${MANIFEST})

set(thread_start "std::j?thread|std::async|pthread_create")
set(unlabelled)
set(starting 0)
foreach(program IN LISTS programs)
  foreach(source IN LISTS ${program}_sources)
    file(STRINGS ${source} starts REGEX "${thread_start}")
    if(NOT starts)
      continue()
    endif()
    math(EXPR starting "${starting} + 1")
    if(threads IN_LIST ${program}_labels)
      message(STATUS "${program}: ${source} starts threads; labelled threads")
    elseif(NOT "${${program}_waits}" STREQUAL "")
      message(STATUS "${program}: ${source} starts threads that only wait: ${${program}_waits}")
    else()
      list(APPEND unlabelled "  ${program}: ${source} starts threads")
    endif()
  endforeach()
endforeach()

if(unlabelled)
  list(JOIN unlabelled "\n" lines)
  message(FATAL_ERROR "Never run by the ThreadSanitizer tree (give the program LABELS threads):\n${lines}")
endif()
list(LENGTH programs count)
message(STATUS "${count} test programs, ${starting} sources that start threads, none left out unsaid")
