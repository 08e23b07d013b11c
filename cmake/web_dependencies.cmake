# The browser build's libraries: built from their Debian sources with
# Emscripten by scripts/build-web into STORMSUIT_WEB_PREFIX. The targets carry
# the names the desktop build gets from its packages, so the rest of the tree
# links them the same way.
set(STORMSUIT_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the browser libraries")
if(NOT STORMSUIT_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DSTORMSUIT_WEB_PREFIX (run scripts/build-web)")
endif()
set(web_inc "${STORMSUIT_WEB_PREFIX}/include")
set(web_lib "${STORMSUIT_WEB_PREFIX}/lib")

function(stormsuit_web_target name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(W_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${W_INCLUDES})
  endif()
  foreach(lib IN LISTS W_LIBS)
    if(NOT EXISTS "${web_lib}/${lib}")
      message(FATAL_ERROR "the web build needs ${web_lib}/${lib} (run scripts/build-web)")
    endif()
    target_link_libraries(${name} INTERFACE "${web_lib}/${lib}")
  endforeach()
  if(W_OPTIONS)
    target_link_options(${name} INTERFACE ${W_OPTIONS})
  endif()
endfunction()

stormsuit_web_target(SDL2::SDL2 INCLUDES "${web_inc}/SDL2" LIBS libSDL2.a)
stormsuit_web_target(PkgConfig::BULLET INCLUDES "${web_inc}/bullet"
  LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
stormsuit_web_target(SQLite::SQLite3 INCLUDES "${web_inc}" LIBS libsqlite3.a)
stormsuit_web_target(recastnav INCLUDES "${web_inc}/recastnavigation" LIBS libDetour.a libRecast.a)
# Header-only: the build script links Debian's headers into the prefix.
stormsuit_web_target(nlohmann_json::nlohmann_json INCLUDES "${web_inc}/web-headers")
stormsuit_web_target(glm::glm INCLUDES "${web_inc}/web-headers")
stormsuit_web_target(stb INCLUDES "${web_inc}/web-headers/stb")
# WebGL 2 is OpenGL ES 3.0; the browser has no threads in this build.
stormsuit_web_target(OpenGL::GL OPTIONS -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
stormsuit_web_target(Threads::Threads)
