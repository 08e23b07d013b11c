# Precompiled headers: the standard, glm and nlohmann-json headers make up
# nine tenths of every translation unit, so they are parsed once per build
# instead of once per file. Two headers are built: one for the engine, the
# game, the app and the benches, and one that adds GoogleTest for the tests.
# Our own headers stay out: they change daily and would rebuild everything.
# SDL stays out too (SDL.h renames main), and so do the stb headers, whose
# implementation macros differ per file. STORMSUIT_PCH=OFF builds without
# them, to check that every file includes what it uses.
set(STORMSUIT_PCH_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <filesystem> <fstream> <functional> <limits> <map> <memory>
    <numbers> <optional> <random> <set> <sstream> <string> <string_view>
    <tuple> <type_traits> <unordered_map> <unordered_set> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>
    <glm/gtc/constants.hpp>
    <nlohmann/json.hpp>)

add_library(stormsuit_pch OBJECT "${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp")
target_link_libraries(stormsuit_pch PRIVATE nlohmann_json::nlohmann_json glm::glm)
target_precompile_headers(stormsuit_pch PRIVATE ${STORMSUIT_PCH_HEADERS})

if(TARGET GTest::gtest)
  add_library(stormsuit_test_pch OBJECT "${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp")
  target_link_libraries(stormsuit_test_pch PRIVATE nlohmann_json::nlohmann_json glm::glm
      GTest::gtest GTest::gmock)
  target_precompile_headers(stormsuit_test_pch PRIVATE
      ${STORMSUIT_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endif()

# stormsuit_use_pch(TARGET...): compile TARGET with the shared header.
function(stormsuit_use_pch)
  stormsuit_reuse_pch(stormsuit_pch ${ARGN})
endfunction()

# stormsuit_use_test_pch(TARGET...): the same for a test program.
function(stormsuit_use_test_pch)
  stormsuit_reuse_pch(stormsuit_test_pch ${ARGN})
endfunction()

function(stormsuit_reuse_pch from)
  if(NOT STORMSUIT_PCH)
    return()
  endif()
  foreach(t IN LISTS ARGN)
    target_precompile_headers(${t} REUSE_FROM ${from})
  endforeach()
endfunction()

# stormsuit_pch_everywhere(): every library and program under the source
# tree that chose no header of its own gets the shared one, so a new
# library (a new folder of game/ or engine/) is covered without a line.
function(stormsuit_pch_everywhere)
  set(dirs "${CMAKE_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      if(t STREQUAL "stormsuit_pch" OR t STREQUAL "stormsuit_test_pch")
        continue()
      endif()
      get_target_property(own ${t} PRECOMPILE_HEADERS)
      get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
      if(own OR reuse)
        continue()
      endif()
      stormsuit_use_pch(${t})
    endforeach()
  endwhile()
endfunction()
