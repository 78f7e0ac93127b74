# The browser build (emscripten): the libraries come from NOCK_WEB_DEPS, built for WebAssembly from
# Debian's sources by scripts/web-deps, and stand under the same target names the desktop build gets from
# pkg-config, so the layers link them alike. WebGL 2, OpenAL (on Web Audio) and the file system are
# emscripten's own.
set(NOCK_WEB_DEPS "" CACHE PATH "Prefix holding SDL2, Bullet and SQLite built for WebAssembly")
set(NOCK_WEB_ASSETS "" CACHE PATH "The game's assets (sounds, fonts) made by a desktop build")
if(NOT IS_DIRECTORY "${NOCK_WEB_DEPS}/include/SDL2")
  message(FATAL_ERROR "NOCK_WEB_DEPS (${NOCK_WEB_DEPS}) holds no SDL2: run scripts/build-web")
endif()
if(NOT IS_DIRECTORY "${NOCK_WEB_ASSETS}/sounds")
  message(FATAL_ERROR "NOCK_WEB_ASSETS (${NOCK_WEB_ASSETS}) holds no sounds: run scripts/build-web")
endif()

set(NOCK_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
# What the browser's libc++ 13 lacks (coroutines under their final names, bit_cast, floating-point
# charconv), ahead of every source; and libepoxy's GL header standing for WebGL 2's.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fexceptions;SHELL:-include ${NOCK_WEB_DIR}/std_compat.h>")
# The toolchain's coroutines are its experimental ones (see web/include/coroutine); its notice that they will
# move in a later version says nothing about this code.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>")
include_directories(SYSTEM ${NOCK_WEB_DIR}/include)
add_link_options(-fexceptions)

function(nock_web_library name include)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${name} SYSTEM INTERFACE ${include})
  target_link_libraries(PkgConfig::${name} INTERFACE ${ARGN})
endfunction()
nock_web_library(SDL2 ${NOCK_WEB_DEPS}/include/SDL2 ${NOCK_WEB_DEPS}/lib/libSDL2.a)
nock_web_library(BULLET ${NOCK_WEB_DEPS}/include/bullet ${NOCK_WEB_DEPS}/lib/libBulletDynamics.a
  ${NOCK_WEB_DEPS}/lib/libBulletCollision.a ${NOCK_WEB_DEPS}/lib/libLinearMath.a)
nock_web_library(SQLITE3 ${NOCK_WEB_DEPS}/include ${NOCK_WEB_DEPS}/lib/libsqlite3.a)
nock_web_library(EPOXY ${NOCK_WEB_DIR}/include -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
nock_web_library(OPENAL ${NOCK_WEB_DIR}/include -lopenal)

# glm and stb are headers only: the Debian copies, seen through folders that hold nothing else.
set(NOCK_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${NOCK_WEB_HOST_HEADERS})
if(NOT EXISTS ${NOCK_WEB_HOST_HEADERS}/glm)
  file(CREATE_LINK /usr/include/glm ${NOCK_WEB_HOST_HEADERS}/glm SYMBOLIC)
endif()
set(GLM_INCLUDE_DIR ${NOCK_WEB_HOST_HEADERS})
set(STB_INCLUDE_DIR /usr/include/stb)

# The sounds are made by the desktop build's tools (they run on this machine, not in the page) and copied
# next to the web build's other assets.
function(nock_web_sounds)
  file(GLOB clips ${NOCK_WEB_ASSETS}/sounds/*.ogg)
  set(copies)
  foreach(clip ${clips})
    get_filename_component(name ${clip} NAME)
    add_custom_command(OUTPUT ${NOCK_ASSET_DIR}/sounds/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${clip} ${NOCK_ASSET_DIR}/sounds/${name}
      DEPENDS ${clip})
    list(APPEND copies ${NOCK_ASSET_DIR}/sounds/${name})
  endforeach()
  add_custom_target(nock_sounds ALL DEPENDS ${copies})
endfunction()
