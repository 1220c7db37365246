# The layers of the build. Each is a target built from whole folders (any file added to a folder
# joins its layer), linked to the layers it builds on, and checked before it compiles: a file that
# includes a header from a folder outside its layer and those below fails the build.

# Every folder of the project that a target puts on its include path: an include found under any
# of them is the project's, and is checked, whichever target's path would find it.
set(WINDSOCK_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)

set(WINDSOCK_INCLUDE_ROOTS ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests
                           ${PROJECT_SOURCE_DIR}/bench/allocations ${PROJECT_SOURCE_DIR}/apps/windsock
                           ${PROJECT_SOURCE_DIR}/apps/windsock-web ${PROJECT_SOURCE_DIR}/apps/windsock-sim)

# Folders (relative to the project) a target's files may include from: its own and, through
# each layer it builds on, that layer's.
function(windsock_layer_folders target out)
  set(result "")
  foreach(dep IN LISTS ARGN)
    get_property(dirs GLOBAL PROPERTY WINDSOCK_LAYER_FOLDERS_${dep})
    list(APPEND result ${dirs})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# windsock_check_includes(target LAYER name FOLDERS own... BUILDS_ON layer...)
# Checks every .h and .cpp of the own folders before `target` compiles.
function(windsock_check_includes target)
  cmake_parse_arguments(arg "" "LAYER" "FOLDERS;BUILDS_ON;ALSO" ${ARGN})
  windsock_layer_folders(${target} below ${arg_BUILDS_ON})
  set(allowed "")
  set(files "")
  foreach(folder IN LISTS arg_FOLDERS arg_ALSO below)
    list(APPEND allowed ${PROJECT_SOURCE_DIR}/${folder})
  endforeach()
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE own CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
         ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND files ${own})
  endforeach()
  # Headers of the layers below can change what a file reaches, so they rerun the check too.
  set(reachable "")
  foreach(folder IN LISTS arg_ALSO below)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND reachable ${more})
  endforeach()
  list(JOIN files "\n" text)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes.txt)
  file(WRITE ${list}.new "${text}\n")
  file(COPY_FILE ${list}.new ${list} ONLY_IF_DIFFERENT)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes.ok)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${arg_LAYER} -DLIST=${list} "-DROOTS=${WINDSOCK_INCLUDE_ROOTS}"
            "-DALLOWED=${allowed}" -DTOP=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp} -P ${WINDSOCK_CHECK_INCLUDES}
    DEPENDS ${files} ${reachable} ${list} ${WINDSOCK_CHECK_INCLUDES}
    COMMENT "Checking the includes of ${arg_LAYER}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# windsock_layer(target FOLDERS folder... BUILDS_ON layer... [INTERFACE])
# A library of every .cpp under its folders (relative to src), linked publicly to the layers it
# builds on, its includes checked against them.
function(windsock_layer target)
  cmake_parse_arguments(arg "INTERFACE" "" "FOLDERS;BUILDS_ON" ${ARGN})
  set(folders "")
  set(sources "")
  foreach(folder IN LISTS arg_FOLDERS)
    list(APPEND folders src/${folder})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  windsock_layer_folders(${target} below ${arg_BUILDS_ON})
  set(mine ${folders} ${below})
  list(REMOVE_DUPLICATES mine)
  set_property(GLOBAL PROPERTY WINDSOCK_LAYER_FOLDERS_${target} ${mine})
  if(arg_INTERFACE OR NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${arg_BUILDS_ON})
    add_custom_target(${target}_headers ALL)
    windsock_check_includes(${target}_headers LAYER ${target} FOLDERS ${folders} BUILDS_ON ${arg_BUILDS_ON})
    add_dependencies(${target} ${target}_headers)
  else()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${arg_BUILDS_ON} PRIVATE windsock_warnings)
    windsock_check_includes(${target} LAYER ${target} FOLDERS ${folders} BUILDS_ON ${arg_BUILDS_ON})
    windsock_check_links(${target})
  endif()
endfunction()

# The link check of a layer: a program of nothing but the whole layer (every object, used or not)
# and the layers it builds on, so a call into a layer above it, or into a front end, which the
# includes cannot show (a declaration of its own, an extern), fails the build naming the symbol.
# The web builds' linker links what it is given; there the native build's check stands.
function(windsock_check_links target)
  if(EMSCRIPTEN)
    return()
  endif()
  set(main ${CMAKE_BINARY_DIR}/link-checks/${target}.cpp)
  file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  add_executable(${target}_links ${main})
  target_link_libraries(${target}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

# A target that is not a layer of src (a front end, a test binary) but is held to the same rule:
# its own folders may include only from them and the layers it builds on.
function(windsock_layered_target target)
  cmake_parse_arguments(arg "" "" "FOLDERS;BUILDS_ON;ALSO" ${ARGN})
  windsock_check_includes(${target} LAYER ${target} FOLDERS ${arg_FOLDERS} BUILDS_ON ${arg_BUILDS_ON}
                          ALSO ${arg_ALSO})
  windsock_layer_folders(${target} below ${arg_BUILDS_ON})
  set_property(GLOBAL PROPERTY WINDSOCK_LAYER_FOLDERS_${target} ${arg_FOLDERS} ${arg_ALSO} ${below})
endfunction()
