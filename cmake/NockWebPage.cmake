# The page: nock.js and nock.wasm, the assets packed into nock.data (downloaded with a loading bar before
# the game starts) and index.html, all in the build folder, ready to be served as they are.
set(NOCK_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
target_link_options(nock PRIVATE
  # The frame loop yields to the browser at the end of each frame (nock_web.js).
  -sASYNCIFY -sASYNCIFY_IMPORTS=[nock_wait_animation_frame] -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=2097152
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]
  "SHELL:--js-library ${NOCK_WEB_DIR}/nock_web.js"
  "SHELL:--pre-js ${NOCK_WEB_DIR}/pre.js"
  "SHELL:--preload-file ${NOCK_ASSET_DIR}@/assets")
set_property(TARGET nock APPEND PROPERTY LINK_DEPENDS ${NOCK_WEB_DIR}/nock_web.js ${NOCK_WEB_DIR}/pre.js)
set_target_properties(nock PROPERTIES SUFFIX ".js")
add_custom_command(TARGET nock POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NOCK_WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html)
