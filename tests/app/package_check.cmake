# The Debian package end to end: cpack builds it, it declares its dependencies, and the game
# unpacked from it into a scratch folder starts (--version) and plays the headless demo there.
# Run as `cmake -DBUILD_DIR=<build> -DCPACK=<cpack> -DVERSION=<x.y.z> -P package_check.cmake`.
set(scratch ${BUILD_DIR}/package_check)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${scratch})
  if(NOT code EQUAL 0)
    list(JOIN ARGN " " shown)
    message(FATAL_ERROR "`${shown}` exited with ${code}:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${CPACK} -G DEB -B ${scratch} --config ${BUILD_DIR}/CPackConfig.cmake)
file(GLOB debs ${scratch}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${scratch}, found: ${debs}")
endif()

run(dpkg-deb -f ${debs} Depends)
foreach(dep libsdl2 libbullet libsqlite3 libgl1 fonts-dejavu)
  if(NOT out MATCHES "${dep}")
    message(FATAL_ERROR "the package does not depend on ${dep}: ${out}")
  endif()
endforeach()
run(dpkg-deb -f ${debs} Recommends)
if(NOT out MATCHES "xdg-utils")
  message(FATAL_ERROR "the package does not recommend xdg-utils: ${out}")
endif()

set(root ${scratch}/root)
run(dpkg-deb -x ${debs} ${root})
foreach(file usr/games/railyard usr/share/railyard-rumble/data/match/arena.json
        usr/share/applications/io.github.railyardrumble.railyard.desktop
        usr/share/metainfo/io.github.railyardrumble.railyard.metainfo.xml
        usr/share/icons/hicolor/16x16/apps/io.github.railyardrumble.railyard.png
        usr/share/icons/hicolor/512x512/apps/io.github.railyardrumble.railyard.png
        usr/share/man/man6/railyard.6.gz usr/share/doc/railyard-rumble/copyright
        usr/share/doc/railyard-rumble/changelog.gz)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()

# No address of a placeholder domain ships, in the data, the metadata or the binary's texts.
file(GLOB_RECURSE shipped ${root}/*)
foreach(file ${shipped})
  if(file MATCHES "\\.(png|gz)$")
    continue()
  endif()
  file(STRINGS ${file} placeholders REGEX "example\\.(com|org|net)|[a-z0-9]\\.example([/\"]|$)")
  if(placeholders)
    message(FATAL_ERROR "${file} holds a placeholder address: ${placeholders}")
  endif()
endforeach()

# The unpacked game must find its data beside itself, not in the build tree.
set(ENV{RR_DATA_DIR} "")
set(ENV{XDG_DATA_HOME} ${scratch}/home/data)
set(ENV{XDG_CONFIG_HOME} ${scratch}/home/config)
set(ENV{XDG_STATE_HOME} ${scratch}/home/state)
run(${root}/usr/games/railyard --version)
if(NOT out STREQUAL "railyard ${VERSION}\n")
  message(FATAL_ERROR "--version printed \"${out}\", not \"railyard ${VERSION}\"")
endif()
run(${root}/usr/games/railyard demo --seed 1)
if(NOT out MATCHES "\n  outcome: +(won|lost)\n")
  message(FATAL_ERROR "the installed demo did not reach a result:\n${out}")
endif()
file(REMOVE_RECURSE ${scratch})
