# Man pages made from each binary's --help by help2man: the game and the
# simulator in section 6, the servers in section 8. Without help2man the
# build goes on without them (scripts/install-deps.sh package installs it).
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(STATUS "help2man not found: no man pages (apt-get install help2man)")
  return()
endif()

set(man_pages)
function(velmora_man_page target section component summary)
  if(NOT TARGET ${target})
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${target}.${section})
  add_custom_command(OUTPUT ${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
                     COMMAND ${HELP2MAN} --no-info --section ${section} --name ${summary}
                             --version-string ${PROJECT_VERSION} --output ${page} $<TARGET_FILE:${target}>
                     COMMAND gzip -9nf ${page}
                     DEPENDS ${target} VERBATIM)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
  set(man_pages ${man_pages} ${page}.gz PARENT_SCOPE)
endfunction()

velmora_man_page(velmora 6 game "the Spanish card game of fifteen")
velmora_man_page(escoba-sim 6 game "whole games of escoba without a window")
velmora_man_page(velmora-local-servers 6 game "keeps one user's local game servers while the game uses them")
velmora_man_page(escoba-server 8 servers "the multiplayer game server of Velmora Escoba")
velmora_man_page(escoba-scores 8 servers "the score server of Velmora Escoba")
velmora_man_page(escoba-idp 8 servers "a development-only OpenID Connect provider")
add_custom_target(man_pages ALL DEPENDS ${man_pages})
