# The two Debian packages. Dependencies on libraries come from
# dpkg-shlibdeps; binaries are stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game servers)
set(CPACK_PACKAGE_NAME velmora-escoba)
set(CPACK_PACKAGE_VENDOR "The Velmora Escoba developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Velmora Escoba developers <developers@velmora.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://velmora.example.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME velmora-escoba)
# Debian keeps section "games" for programs in /usr/games; the game stays in
# /usr/bin beside the servers it starts for local play.
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "escoba-servers")
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "Spanish card game of fifteen\nEscoba with the 40-card Spanish deck: take the table cards that add up to\n15 with a card of your hand. Play against one or three computer seats,\nonline against another player, learn with the rules pages and a lesson.")

set(CPACK_DEBIAN_SERVERS_PACKAGE_NAME escoba-servers)
set(CPACK_DEBIAN_SERVERS_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVERS_PACKAGE_CONTROL_EXTRA
    "${CMAKE_CURRENT_SOURCE_DIR}/conffiles;${CMAKE_CURRENT_SOURCE_DIR}/postinst;${CMAKE_CURRENT_SOURCE_DIR}/postrm")
set(CPACK_COMPONENT_SERVERS_DESCRIPTION
    "Servers of the Velmora Escoba card game\nescoba-server, the multiplayer game server that deals and referees online\ngames; escoba-scores, the score server of rankings; and escoba-idp, an\nOpenID Connect provider for development only. With systemd units.")

include(CPack)
