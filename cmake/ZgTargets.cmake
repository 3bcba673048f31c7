# Helpers shared by every folder's CMakeLists.

# zg_library(NAME [DEPS lib...]): a static library of every .cpp/.c directly in the
# calling folder. Subsystem folders drop sources in without touching CMake.
function(zg_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zg_tests(LABEL LIBS lib... [TSAN stem...]): one GoogleTest program per *_test.cpp in
# the calling folder, named test_<label>_<stem>, its cases registered with ctest under
# LABEL. The ThreadSanitizer tree (ZG_SANITIZE=thread) builds only the stems listed
# after TSAN: the tests whose threads are worth racing.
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
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} zg_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${exe} PROPERTIES LABELS ${label} TIMEOUT 120
                         DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# zg_benchmarks(LIBS lib...): one Google Benchmark program per *_bench.cpp.
function(zg_benchmarks)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(src ${benches})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${stem} ${src})
    target_link_libraries(${stem} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  endforeach()
endfunction()

# zg_fuzzers(LIBS lib...): one libFuzzer program per *_fuzz.cpp.
function(zg_fuzzers)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  foreach(src ${fuzzers})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${stem} ${src})
    target_compile_options(${stem} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${stem} PRIVATE ${ARG_LIBS} -fsanitize=fuzzer)
  endforeach()
endfunction()

# zg_existing_libs(VAR lib...): the named libraries that exist in this tree, so a list
# may name a library before its folder lands.
function(zg_existing_libs var)
  set(found)
  foreach(lib ${ARGN})
    if(TARGET ${lib})
      list(APPEND found ${lib})
    endif()
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()
