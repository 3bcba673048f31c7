# Helpers shared by every folder's CMakeLists.

# Every library registers itself on one of these as it is made, so the programs that take
# the whole tree (the composition root, tests, benchmarks, fuzzers) link them by name and
# never list libraries by hand. Linking order is CMake's, from each library's own DEPS.
#   zg_all_libs:  every library of the tree
#   zg_all_games: every library under games/, which the composition root links
add_library(zg_all_libs INTERFACE)
add_library(zg_all_games INTERFACE)

# zg_library(NAME [GAME] [DEPS lib...] [SOURCES file...]): a static library of every
# .cpp/.c directly in the calling folder, registered on zg_all_libs (and zg_all_games with
# GAME). Subsystem folders drop sources in without touching CMake.
function(zg_library name)
  cmake_parse_arguments(ARG "GAME" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_link_libraries(zg_all_libs INTERFACE ${name})
  if(ARG_GAME)
    target_link_libraries(zg_all_games INTERFACE ${name})
  endif()
endfunction()

# zg_subfolders([FIRST dir...]): add_subdirectory of every folder below the calling one
# that has a CMakeLists.txt, the FIRST ones before the rest (in name order).
function(zg_subfolders)
  cmake_parse_arguments(ARG "" "" "FIRST" ${ARGN})
  # Re-checked at each build, so a new folder joins without a manual re-configure.
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  list(REMOVE_ITEM children ${ARG_FIRST})
  foreach(dir ${ARG_FIRST} ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# zg_tests(LABEL [LIBS lib...] [TSAN stem...]): one GoogleTest program per *_test.cpp in
# the calling folder, named test_<label>_<stem>, linked with the whole tree (and LIBS, for
# a test-only library), its cases registered with ctest under LABEL. The ThreadSanitizer
# tree (ZG_SANITIZE=thread) builds only the stems listed after TSAN: the tests whose
# threads are worth racing.
function(zg_tests label)
  cmake_parse_arguments(ARG "" "" "LIBS;TSAN" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
    string(REGEX REPLACE "_test$" "" stem ${stem})
    set(exe test_${label}_${stem})
    if(ZG_SANITIZE STREQUAL "thread" AND NOT stem IN_LIST ARG_TSAN)
      continue()
    endif()
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} zg_all_libs zg_test_support GTest::gtest GTest::gmock
                          GTest::gtest_main)
    gtest_discover_tests(${exe} PROPERTIES LABELS ${label} TIMEOUT 120
                         DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# zg_benchmarks(): one Google Benchmark program per *_bench.cpp, linked with the whole tree.
function(zg_benchmarks)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(src ${benches})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${stem} ${src})
    target_link_libraries(${stem} PRIVATE zg_all_libs benchmark::benchmark benchmark::benchmark_main)
  endforeach()
endfunction()

# zg_fuzzers(): one libFuzzer program per *_fuzz.cpp, linked with the whole tree.
function(zg_fuzzers)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  foreach(src ${fuzzers})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${stem} ${src})
    target_compile_options(${stem} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${stem} PRIVATE zg_all_libs -fsanitize=fuzzer)
  endforeach()
endfunction()
