# cmake -DDIR=<folder> -DPATTERN=<regex> -P no_include.cmake: fails when a
# source under DIR has an include line matching PATTERN.
file(GLOB_RECURSE sources "${DIR}/*.h" "${DIR}/*.cpp")
set(found "")
foreach(src IN LISTS sources)
  file(STRINGS "${src}" hits REGEX "^[ \t]*#[ \t]*include[ \t]+\"${PATTERN}")
  if(hits)
    list(APPEND found "${src}: ${hits}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "includes against the layers:\n${text}")
endif()
