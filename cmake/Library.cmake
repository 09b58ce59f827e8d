# qm_library(NAME DEPENDS a b PRIVATE_DEPENDS c d): one library per folder of src/, made of every
# source below it, public headers included as "folder/...".
function(qm_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder that so far holds only interfaces.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE qm_warnings ${ARG_PRIVATE_DEPENDS})
endfunction()

# qm_test(NAME SOURCES... DEPENDS libs [TIMEOUT SECONDS]): one GoogleTest executable, each case its own ctest
# entry (each given TIMEOUT seconds, when set, in place of the preset's).
function(qm_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} qm_test_support GTest::gtest GTest::gmock qm_warnings)
  # The test main sets the drivers for a run with no display or sound (tests/support/test_main.cpp).
  if(ARG_TIMEOUT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
