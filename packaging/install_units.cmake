# Run at install time: writes the systemd units of escoba-server and
# escoba-scores for CMAKE_INSTALL_PREFIX, and their settings files. With the
# prefix /usr (a package) the units go to /lib/systemd/system and settings to
# /etc; with any other prefix (~/.local, /usr/local) both stay under it.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(unit_dir "/lib/systemd/system")
  set(SYSCONFDIR "/etc")
else()
  set(unit_dir "${CMAKE_INSTALL_PREFIX}/lib/systemd/system")
  set(SYSCONFDIR "${CMAKE_INSTALL_PREFIX}/etc")
endif()
set(BINDIR "${CMAKE_INSTALL_PREFIX}/bin")
set(DOCDIR "${CMAKE_INSTALL_PREFIX}/share/doc/escoba-servers")
file(READ "${VELMORA_PACKAGING_DIR}/hardening.conf" HARDENING)
# A folder of this install's own: installs to several prefixes may run at once.
string(RANDOM LENGTH 12 run)
set(work "${VELMORA_UNIT_WORK}/${run}")
foreach(server IN ITEMS escoba-server escoba-scores)
  configure_file("${VELMORA_PACKAGING_DIR}/${server}.service.in" "${work}/${server}.service" @ONLY)
  file(INSTALL "${work}/${server}.service" DESTINATION "${unit_dir}")
  file(INSTALL "${VELMORA_PACKAGING_DIR}/${server}.settings.ini" DESTINATION "${SYSCONFDIR}/${server}")
  file(RENAME "$ENV{DESTDIR}${SYSCONFDIR}/${server}/${server}.settings.ini" "$ENV{DESTDIR}${SYSCONFDIR}/${server}/settings.ini")
endforeach()
# The game server's template unit for cluster nodes (escoba-server@ID).
configure_file("${VELMORA_PACKAGING_DIR}/escoba-server@.service.in" "${work}/escoba-server@.service" @ONLY)
file(INSTALL "${work}/escoba-server@.service" DESTINATION "${unit_dir}")
file(REMOVE_RECURSE "${work}")
