# cmake -DROOT=<game/systems> -P systems_arrows.cmake: every include of a
# subsystem header from another subsystem folder must be an arrow listed here
# (docs/ARCHITECTURE.md, "Inside a floor"). The folders share one library, so
# the include roots do not hold these apart; this check does.
cmake_minimum_required(VERSION 3.20)

set(allowed_armor ui)
set(allowed_camera combat player ui)
set(allowed_combat camera skills ui)
set(allowed_economy combat)
set(allowed_modules player)
set(allowed_player armor camera combat modules quests skills ui)
set(allowed_quests "")
set(allowed_skills camera combat)
set(allowed_ui "")
set(folders armor camera combat economy modules player quests skills ui)

set(found "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(src IN LISTS sources)
    file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" inc "${line}")
      string(REGEX REPLACE "/.*" "" to "${inc}")
      # Only headers that live in another subsystem folder count.
      if(to STREQUAL folder OR NOT EXISTS "${ROOT}/${inc}")
        continue()
      endif()
      if(NOT to IN_LIST allowed_${folder})
        list(APPEND found "${src}: ${folder} -> ${to} (${inc})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "includes against the declared arrows:\n${text}")
endif()
