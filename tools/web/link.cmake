# How the browser program is linked: one module with a file system (the assets preloaded by the
# page, the data folder kept in IndexedDB), WebGL 1 and fetch; the page (tools/web/page) starts it.
target_link_options(airport-journey PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sFETCH=1
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString
  -lidbfs.js
  --js-library=${PROJECT_SOURCE_DIR}/tools/web/page/web_bridge.js)
set_target_properties(airport-journey PROPERTIES SUFFIX .js)
set_property(TARGET airport-journey APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/page/web_bridge.js)
