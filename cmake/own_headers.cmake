# velmora_own_headers(TARGET [SOURCES_ONLY] [FOLDERS DIR...] [HEADERS FILE...])
#
# Gives TARGET an include folder of its own, build/include/TARGET, holding a
# link to each of its headers at its path from the source root, so includes
# stay written as "server/game/core/zone.h". A library exports that folder and
# nothing else, an executable keeps it to itself: a file that includes a
# header of a target it does not link fails to compile.
#
# A target's headers are those named after its sources; the headers of FOLDERS
# (unless SOURCES_ONLY, by default the folders of its sources, or the current
# folder if it has none; not their subfolders) that no source beside them is
# named after; and HEADERS, each its own wherever it is.
# A header that another target of the same CMakeLists names in HEADERS is
# that target's only. Headers configure_file writes into the build folder
# beside a folder of FOLDERS, or named in HEADERS by their place there, are
# linked at their path from the build folder's root.
#
# The links are laid at the end of the CMakeLists that made the target, when
# all its targets are known; a header added or removed later lays them again
# at the next build.
function(velmora_own_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SOURCES_ONLY" "" "FOLDERS;HEADERS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "velmora_own_headers(${target}): cannot read ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(folders "")
  if(NOT arg_SOURCES_ONLY AND NOT arg_FOLDERS)
    set(folders SOURCE_FOLDERS)  # known once all its sources are
  endif()
  foreach(folder IN LISTS arg_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder NORMALIZE OUTPUT_VARIABLE folder)
    string(REGEX REPLACE "/$" "" folder "${folder}")
    list(APPEND folders ${folder})
  endforeach()
  set(headers "")
  foreach(header IN LISTS arg_HEADERS)
    cmake_path(ABSOLUTE_PATH header NORMALIZE OUTPUT_VARIABLE header)
    list(APPEND headers ${header})
  endforeach()
  set_target_properties(${target} PROPERTIES VELMORA_HEADER_FOLDERS "${folders}" VELMORA_NAMED_HEADERS "${headers}")

  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()

  get_directory_property(pending VELMORA_OWN_HEADER_TARGETS)
  if(NOT pending)
    cmake_language(DEFER CALL _velmora_lay_own_headers)
  endif()
  set_property(DIRECTORY APPEND PROPERTY VELMORA_OWN_HEADER_TARGETS ${target})
endfunction()

# The path a header is included by: from the source root, or from the build
# folder's root for a generated one.
function(_velmora_include_path header out)
  cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${header}" NORMALIZE generated)
  if(generated)
    file(RELATIVE_PATH path ${PROJECT_BINARY_DIR} ${header})
  else()
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
  endif()
  set(${out} ${path} PARENT_SCOPE)
endfunction()

# The headers of one folder, and the build folder beside it, that no source
# of the folder is named after.
function(_velmora_folder_headers folder out)
  file(GLOB found CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.hpp)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
  file(GLOB generated ${PROJECT_BINARY_DIR}/${relative}/*.h ${PROJECT_BINARY_DIR}/${relative}/*.hpp)
  set(headers "")
  foreach(header IN LISTS found generated)
    get_filename_component(stem ${header} NAME_WLE)
    if(NOT EXISTS ${folder}/${stem}.cpp)
      list(APPEND headers ${header})
    endif()
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The headers named after a target's sources, and the folders those are in
# (the current one for a target without sources).
function(_velmora_source_headers target out out_folders)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(stems "")
  set(dirs "")
  foreach(source IN LISTS sources)
    if(NOT source OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
    cmake_path(REMOVE_EXTENSION source LAST_ONLY)
    list(APPEND stems ${source})
    cmake_path(GET source PARENT_PATH dir)
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  if(NOT dirs)
    set(${out_folders} ${CMAKE_CURRENT_SOURCE_DIR} PARENT_SCOPE)
  else()
    set(${out_folders} ${dirs} PARENT_SCOPE)
  endif()
  set(headers "")
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.hpp)
    foreach(header IN LISTS found)
      cmake_path(REMOVE_EXTENSION header LAST_ONLY OUTPUT_VARIABLE stem)
      if(stem IN_LIST stems)
        list(APPEND headers ${header})
      endif()
    endforeach()
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Deferred to the end of a CMakeLists: every target it gave an include folder
# gets its links, and loses any it no longer should have.
function(_velmora_lay_own_headers)
  get_directory_property(targets VELMORA_OWN_HEADER_TARGETS)
  set(named_elsewhere "")
  foreach(target IN LISTS targets)
    get_target_property(named ${target} VELMORA_NAMED_HEADERS)
    list(APPEND named_elsewhere ${named})
  endforeach()
  foreach(target IN LISTS targets)
    _velmora_source_headers(${target} headers source_folders)
    get_target_property(named ${target} VELMORA_NAMED_HEADERS)
    list(APPEND headers ${named})
    get_target_property(folders ${target} VELMORA_HEADER_FOLDERS)
    if(folders STREQUAL "SOURCE_FOLDERS")
      set(folders ${source_folders})
    endif()
    foreach(folder IN LISTS folders)
      _velmora_folder_headers(${folder} in_folder)
      foreach(header IN LISTS in_folder)
        if(NOT header IN_LIST named_elsewhere)
          list(APPEND headers ${header})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES headers)
    _velmora_lay_links(${CMAKE_BINARY_DIR}/include/${target} "${headers}")
  endforeach()
endfunction()

# Makes ROOT hold a link to each of FILES at its include path, and nothing else.
function(_velmora_lay_links root files)
  set(wanted "")
  foreach(file IN LISTS files)
    _velmora_include_path(${file} path)
    list(APPEND wanted ${root}/${path})
    if(IS_SYMLINK ${root}/${path})
      file(READ_SYMLINK ${root}/${path} current)
      if(current STREQUAL file)
        continue()
      endif()
      file(REMOVE ${root}/${path})
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${file} ${root}/${path} SYMBOLIC)
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(link IN LISTS present)
    if(NOT link IN_LIST wanted)
      file(REMOVE ${link})
    endif()
  endforeach()
endfunction()

# velmora_test_headers(): the tests and benchmarks of the current folder and
# below include their helpers from the source root ("tests/support/eventually.h")
# through a folder that holds tests/ alone, so the product's headers still
# come only through what they link.
function(velmora_test_headers)
  set(root ${CMAKE_BINARY_DIR}/include/test_code)
  file(MAKE_DIRECTORY ${root})
  _velmora_lay_links(${root} ${PROJECT_SOURCE_DIR}/tests)
  include_directories(${root})
endfunction()
