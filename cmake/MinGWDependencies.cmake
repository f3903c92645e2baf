# Dependencies of the Windows cross build, all from Debian's own packages:
# pugixml from its source package (fetched into build-windows/deps by
# scripts/test-windows.sh), GoogleTest from /usr/src/googletest, CLI11 and
# nlohmann-json as headers.

set(SW_DEPS_DIR ${CMAKE_BINARY_DIR}/deps CACHE PATH "Sources of the cross-build dependencies")

file(GLOB SW_PUGIXML_SOURCES LIST_DIRECTORIES true ${SW_DEPS_DIR}/pugixml-*)
list(FILTER SW_PUGIXML_SOURCES EXCLUDE REGEX "\\.(tar|dsc|gz|xz)")
if(NOT SW_PUGIXML_SOURCES)
  message(FATAL_ERROR "No pugixml source in ${SW_DEPS_DIR}: run scripts/test-windows.sh, "
    "or 'apt-get source pugixml' in that folder")
endif()
list(GET SW_PUGIXML_SOURCES 0 SW_PUGIXML_SOURCE)
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
set(BUILD_SHARED_LIBS OFF)
add_subdirectory(${SW_PUGIXML_SOURCE} ${CMAKE_BINARY_DIR}/_deps/pugixml EXCLUDE_FROM_ALL SYSTEM)

if(SW_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Header-only libraries: only their own folders go on the include path, never
# the build machine's /usr/include.
set(SW_HEADER_DIR ${CMAKE_BINARY_DIR}/_deps/include)
file(MAKE_DIRECTORY ${SW_HEADER_DIR})
foreach(folder CLI nlohmann)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: install libcli11-dev and nlohmann-json3-dev")
  endif()
  if(NOT EXISTS ${SW_HEADER_DIR}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${SW_HEADER_DIR}/${folder} SYMBOLIC)
  endif()
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${SW_HEADER_DIR} IMPORTED_GLOBAL TRUE)
