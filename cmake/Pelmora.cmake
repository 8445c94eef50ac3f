# Flags shared by every target of ours.
# Headless runs must give the same bits in every build: no fused multiply-add contraction, whatever the
# compiler's default for the language mode or the target (and never -ffast-math).
add_compile_options(-ffp-contract=off)
if(PELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PELMORA_FUZZ needs clang with libFuzzer (the fuzz preset uses clang++-14)")
  endif()
  # Coverage for the fuzzer in all our code; the fuzz programs alone link its main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(PELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # Bad files are refused by exceptions caught in the readers; the browser's build leaves them out
  # unless asked.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  # A routine handing over to its parent is a tail call (every current browser has them).
  add_compile_options(-mtail-call)
  add_link_options(-mtail-call)
endif()
if(PELMORA_VALIDATE)
  add_compile_definitions(PELMORA_VALIDATE)
endif()

function(pelmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wpedantic -Woverloaded-virtual)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang's -Wconversion also takes in sign changes, which g++'s leaves out for C++; keep one meaning.
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
  if(PELMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# pelmora_library(NAME SOURCES... DEPS ...): one library per platform module, include root at the repo top.
function(pelmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pelmora_warnings(${name})
endfunction()

# pelmora_test(NAME SOURCES... DEPS ...): one GoogleTest program, its cases registered with ctest.
function(pelmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE PELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  pelmora_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "PELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# pelmora_display_test(NAME SOURCES... DEPS ...): a GoogleTest program that opens windows, run whole as
# one ctest entry under a virtual X server; skipped where none can be started or the window is refused.
function(pelmora_display_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE PELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  pelmora_warnings(${name})
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/render/window/with-display.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
                                          ENVIRONMENT "PELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
