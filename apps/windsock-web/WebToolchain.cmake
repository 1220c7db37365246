# Settings of the WebAssembly build with Debian's emscripten: what the page and the Node runner
# share. Debian's glm, Dear ImGui and stb headers live under /usr/include, which must not join the
# include path whole (its C library headers would hide the toolchain's), so each is linked in
# by its own folder.
set(WINDSOCK_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WINDSOCK_HOST_HEADERS})
foreach(folder glm imgui stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${WINDSOCK_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(glm_headers INTERFACE)
target_include_directories(glm_headers SYSTEM INTERFACE ${WINDSOCK_HOST_HEADERS})
add_library(glm::glm ALIAS glm_headers)

# The game throws and catches its script and recording errors.
add_compile_options(-fexceptions)
# Its clang finds the coroutine traits under std::experimental only, and says so on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

file(GLOB WINDSOCK_WEB_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../../src/web/*.cpp)
