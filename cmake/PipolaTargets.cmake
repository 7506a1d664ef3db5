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

# pipola_header_check(<library> BASE <folder> HEADERS <folder below BASE>... [LINKS <target>...]
#                     [NAME <target>] [INCLUDES <folder>...]):
# <library>_headers, one generated source per header of the folders (not of their subfolders),
# each including only its header the way the library's users name it ("core/game_state.h"),
# compiled with the library's include roots and flags. A header that does not compile on its
# own, or that reaches past its library's layer, stops the build even when no source of the
# library includes it. LINKS adds what the library links privately (a system library's
# headers); NAME and INCLUDES serve a program's headers, checked against a library it links and
# its own include root.
function(pipola_header_check library)
  cmake_parse_arguments(arg "" "BASE;NAME" "HEADERS;LINKS;INCLUDES" ${ARGN})
  if(NOT arg_NAME)
    set(arg_NAME ${library}_headers)
  endif()
  set(generated ${CMAKE_BINARY_DIR}/header_check/${arg_NAME})
  set(sources)
  foreach(folder ${arg_HEADERS})
    file(GLOB headers CONFIGURE_DEPENDS ${arg_BASE}/${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME_WE)
      set(source ${generated}/${folder}/${name}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${folder}/${name}.h\"\n")
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "${library}: no header to check in ${arg_HEADERS}")
  endif()
  add_library(${arg_NAME} OBJECT ${sources})
  set_target_properties(${arg_NAME} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_include_directories(${arg_NAME} PRIVATE ${arg_INCLUDES})
  target_link_libraries(${arg_NAME} PRIVATE ${library} ${arg_LINKS} pipola_warnings)
endfunction()
