# Installation (GNUInstallDirs, the game under games/ as Debian places games) and the Debian
# package (cpack -G DEB).
set(RR_APP_ID io.github.railyardrumble.railyard)
set(RR_INSTALL_GAMESDIR games)
set(RR_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/railyard-rumble/data)
set(RR_DIST ${CMAKE_SOURCE_DIR}/dist)

# The data folder as seen from the installed binary, so that the installed tree can be moved
# (a DESTDIR, a package unpacked elsewhere); the configured prefix is the last resort.
file(RELATIVE_PATH rr_data_relative ${CMAKE_INSTALL_PREFIX}/${RR_INSTALL_GAMESDIR}
     ${CMAKE_INSTALL_PREFIX}/${RR_INSTALL_DATA})
# (Files with their own definitions build outside the unity batches.)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/engine/data_dir.cpp
             TARGET_DIRECTORY rr_engine APPEND PROPERTY COMPILE_DEFINITIONS
             RR_DATA_RELATIVE="${rr_data_relative}"
             RR_INSTALL_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${RR_INSTALL_DATA}")

target_compile_definitions(railyard PRIVATE RR_VERSION="${PROJECT_VERSION}")

# The window's icon, compiled in as raw 64x64 RGBA pixels (dist/icons/make_icons.sh makes them).
file(READ ${RR_DIST}/icons/window_icon_64.rgba rr_icon_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," rr_icon_bytes "${rr_icon_hex}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/window_icon_pixels.cpp CONTENT
     "#include \"app/platform/window_icon.hpp\"\nnamespace rr::app {\nconst unsigned char kWindowIconRgba[kWindowIconSize * kWindowIconSize * 4] = {\n${rr_icon_bytes}\n};\n}\n")
target_sources(rr_app PRIVATE ${CMAKE_BINARY_DIR}/generated/window_icon_pixels.cpp)

install(TARGETS railyard RUNTIME DESTINATION ${RR_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${RR_INSTALL_DATA})
install(FILES ${RR_DIST}/${RR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${RR_DIST}/${RR_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${RR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${RR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${RR_DIST}/icons/${size}x${size}/railyard.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${RR_APP_ID}.png)
endforeach()
install(FILES ${RR_DIST}/icons/railyard.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${RR_APP_ID}.svg)
if(NOT EMSCRIPTEN)
  # The manual page, written by the game from its own command line (so it lists what --help
  # lists), compressed as Debian ships manual pages.
  set(rr_man ${CMAKE_BINARY_DIR}/dist/railyard.6)
  add_custom_command(OUTPUT ${rr_man} ${rr_man}.gz
                     COMMAND sh -c "\"$1\" --man-page > \"$2\" && gzip -9 -n -c \"$2\" > \"$2.gz\""
                             sh $<TARGET_FILE:railyard> ${rr_man}
                     DEPENDS railyard VERBATIM)
  add_custom_target(man_page ALL DEPENDS ${rr_man}.gz)
  install(FILES ${rr_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # Debian's changelog, compressed, and the machine-readable copyright file.
  set(rr_changelog ${CMAKE_BINARY_DIR}/dist/changelog.gz)
  add_custom_command(OUTPUT ${rr_changelog}
                     COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh
                             ${RR_DIST}/debian/changelog ${rr_changelog}
                     DEPENDS ${RR_DIST}/debian/changelog VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${rr_changelog})
  install(FILES ${rr_changelog} ${RR_DIST}/debian/copyright ${CMAKE_SOURCE_DIR}/README.md
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/railyard-rumble)
endif()

set(CPACK_PACKAGE_NAME railyard-rumble)
set(CPACK_PACKAGE_VENDOR "Railyard Rumble developers")
set(CPACK_PACKAGE_CONTACT "Railyard Rumble developers <developers@railyardrumble.github.io>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car combat in small arenas that trains cross")
file(READ ${RR_DIST}/debian/description CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY railyard-rumble)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links, as dpkg-shlibdeps finds them, and what it cannot see: the
# OpenGL driver SDL opens at run time and the font the menus are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-dejavu-core")
# The game's web links open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
