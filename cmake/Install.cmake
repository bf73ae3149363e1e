# Installation (GNUInstallDirs) and the Debian package (cpack -G DEB).
set(RR_APP_ID io.github.railyardrumble.Railyard)
set(RR_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/railyard-rumble/data)
set(RR_DIST ${CMAKE_SOURCE_DIR}/dist)

# The data folder as seen from the installed binary, so that the installed tree can be moved
# (a DESTDIR, a package unpacked elsewhere); the configured prefix is the last resort.
file(RELATIVE_PATH rr_data_relative ${CMAKE_INSTALL_FULL_BINDIR}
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

install(TARGETS railyard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
install(FILES ${RR_DIST}/railyard.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/railyard-rumble)

set(CPACK_PACKAGE_NAME railyard-rumble)
set(CPACK_PACKAGE_VENDOR "Railyard Rumble developers")
set(CPACK_PACKAGE_CONTACT "Railyard Rumble developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car combat in small arenas that trains cross")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player 3D car-combat game: ten levels in small arenas that trains cross, AI cars to ram and shoot, a garage of cars bought with the earnings.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY railyard-rumble)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links and SDL opens for OpenGL (Debian 12's names), and the font the
# menus are drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.14), libbullet3.24, libsqlite3-0 (>= 3.31), libopengl0, libgl1, libgl1-mesa-dri, libstdc++6 (>= 12), libc6 (>= 2.34), fonts-dejavu-core")
# The game's web links open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
