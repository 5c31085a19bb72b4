# GoogleTest for the tests, as GTest::gtest and GTest::gtest_main; GTest_FOUND tells whether
# there is one. A native build takes the host's (Debian package libgtest-dev). A cross build
# cannot link the host's libraries, so it builds GoogleTest for the target from Debian's
# sources (package googletest, in /usr/src/googletest), static like everything else there.
if(CMAKE_CROSSCOMPILING)
  set(TAVU_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
      "GoogleTest sources built for the target in a cross build")
  if(EXISTS ${TAVU_GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_SHARED_LIBS OFF)
    add_subdirectory(${TAVU_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
    set(GTest_FOUND TRUE)
  else()
    message(STATUS "No GoogleTest sources in ${TAVU_GTEST_SOURCE_DIR}: install the Debian "
                   "package googletest to build the tests for the target")
    set(GTest_FOUND FALSE)
  endif()
else()
  find_package(GTest QUIET)
endif()
