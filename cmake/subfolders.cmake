# velmora_subfolders(NAME... [ADDED_ELSEWHERE NAME...]): adds the named
# subfolders of the current folder, in order. A named folder without a
# CMakeLists.txt stops the configure step, and so does a folder with one that
# is named nowhere in the call: nothing joins or leaves the build unless its
# list says so. ADDED_ELSEWHERE names folders the caller adds itself.
function(velmora_subfolders)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "ADDED_ELSEWHERE")
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry IN LISTS entries)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt AND NOT entry IN_LIST arg_UNPARSED_ARGUMENTS
       AND NOT entry IN_LIST arg_ADDED_ELSEWHERE)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${entry} has a CMakeLists.txt but is not in the list of "
                          "${CMAKE_CURRENT_LIST_FILE}: add it there or remove the folder")
    endif()
  endforeach()
  foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt is missing, and the build needs it")
    endif()
    add_subdirectory(${folder})
  endforeach()
endfunction()
