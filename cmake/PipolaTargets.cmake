# Helpers for the game's libraries and programs.
#
# Layers: every folder of src/ is one library, and a library sees only its own folders and the
# folders of the libraries it links. Each library gets an include root of its own in the build
# tree, holding a link to each of its folders and nothing else; its sources and its users
# reach its headers through that root only. src/ itself is never an include directory, so an
# #include "play/..." in a file of a lower layer names no file and stops the build.

set(PIPOLA_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# pipola_include_root(<target> <PUBLIC|INTERFACE|PRIVATE> <folder of src/>...)
function(pipola_include_root target scope)
  set(root ${PIPOLA_INCLUDE_ROOTS}/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${folder})
      message(FATAL_ERROR "${target}: there is no folder src/${folder}")
    endif()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# pipola_folder_sources(<variable> <folder of src/>...): the .cpp files of the folders (not of
# their subfolders). A folder without any stops the configure rather than leaving a library
# empty.
function(pipola_folder_sources out)
  set(found)
  foreach(folder ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    if(NOT sources)
      message(FATAL_ERROR "src/${folder} holds no .cpp file")
    endif()
    list(APPEND found ${sources})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
