# Writes DIR/sw.js from SOURCE with the build's version (a digest of the program, its WebAssembly
# and its data, so that every change to the game gives the page a new service worker) and
# DIR/build.json: that version and each file's size, which the loading bar counts against.
# Usage: cmake -DDIR=... -DSOURCE=... -P web_build_version.cmake
set(digests "")
set(sizes "")
foreach(f railyard.js railyard.wasm railyard.data)
  file(SHA256 ${DIR}/${f} d)
  string(APPEND digests ${d})
  file(SIZE ${DIR}/${f} n)
  if(sizes)
    string(APPEND sizes ", ")
  endif()
  string(APPEND sizes "\"${f}\": ${n}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 RR_WEB_BUILD_VERSION)
configure_file(${SOURCE} ${DIR}/sw.js @ONLY)
file(WRITE ${DIR}/build.json "{\"version\": \"${RR_WEB_BUILD_VERSION}\", \"files\": {${sizes}}}\n")
