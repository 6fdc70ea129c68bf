# The layers of src/ as targets. Every target compiles against an include view
# of its own: a folder in the build tree holding links to exactly the source
# folders it may see, so `#include "layer/File.h"` lines read as they always
# did, and an include of a folder the target may not use fails to compile.
#
# vb_engine_entries: the engine as every layer sees it: each entry of
# src/engine/ except the backends, and of those only the interface.
file(GLOB vb_engine_entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/src
     ${PROJECT_SOURCE_DIR}/src/engine/*)
list(REMOVE_ITEM vb_engine_entries engine/backend)
list(APPEND vb_engine_entries engine/backend/Backend.h)
# Adding a file anywhere below src/ reconfigures, so a new header or folder
# joins its views at the next build.
file(GLOB_RECURSE vb_all_sources CONFIGURE_DEPENDS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/*)

# vb_include_view(<target> <entries of src/>...): the view of a target, as the
# variable <target>_view.
function(vb_include_view target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  foreach(entry ${ARGN})
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${entry} ${root}/${entry} SYMBOLIC)
  endforeach()
  set(${target}_view ${root} PARENT_SCOPE)
endfunction()

# vb_layer_library(<target> <folder> VIEW <entries>... LINK <libraries>...):
# a static library of every .cpp below src/<folder> (main.cpp aside), seeing
# only VIEW and linking LINK. Headers see the same view as their users.
function(vb_layer_library target folder)
  cmake_parse_arguments(arg "" "" "VIEW;LINK;PRIVATE_LINK;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  foreach(pattern ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  vb_include_view(${target} ${arg_VIEW})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${${target}_view})
    target_link_libraries(${target} PUBLIC ${arg_LINK} PRIVATE ${arg_PRIVATE_LINK})
  else()
    # A folder that holds no code yet still takes part in the link graph.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${${target}_view})
    target_link_libraries(${target} INTERFACE ${arg_LINK})
  endif()
endfunction()
