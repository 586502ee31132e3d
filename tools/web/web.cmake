# The browser build: the same sources through Debian's emscripten, with web_* back ends in place
# of the sdl_* ones. Only the program is built; its assets come from a native build.
set(AJ_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(AJ_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Coroutines under their standard names, ahead of the system's headers.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)

# The host's nlohmann headers, seen through a folder that holds only them (the whole of
# /usr/include would bring the host's C library in).
set(AJ_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
foreach(lib nlohmann stb qoi.h)
  if(NOT EXISTS ${AJ_WEB_HOST_HEADERS}/${lib})
    file(MAKE_DIRECTORY ${AJ_WEB_HOST_HEADERS})
    file(CREATE_LINK /usr/include/${lib} ${AJ_WEB_HOST_HEADERS}/${lib} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${AJ_WEB_HOST_HEADERS})

# Exceptions are thrown by the JSON reader and caught by the scene loader. A timed sequence hands
# on to the one it awaits by a tail call (symmetric transfer), which WebAssembly has as a feature.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
