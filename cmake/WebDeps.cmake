# The WebAssembly build's libraries, built by scripts/web/deps.sh into RR_WEB_DEPS, under the
# same target names as the desktop's packages so that every module links as it does natively.
if(NOT RR_WEB_DEPS OR NOT EXISTS "${RR_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "RR_WEB_DEPS must name the folder that scripts/web/deps.sh filled (run `make web`)")
endif()
set(_inc "${RR_WEB_DEPS}/include")
set(_lib "${RR_WEB_DEPS}/lib")

function(rr_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(L_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}")
  endif()
  if(L_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${L_LIBS}")
  endif()
  if(L_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
  endif()
endfunction()

rr_web_library(SQLite::SQLite3 INCLUDES ${_inc} LIBS ${_lib}/libsqlite3.a)
rr_web_library(PkgConfig::BULLET INCLUDES ${_inc}/bullet
  LIBS "${_lib}/libBulletSoftBody.a;${_lib}/libBulletDynamics.a;${_lib}/libBulletCollision.a;${_lib}/libLinearMath.a")
rr_web_library(PkgConfig::SDL2 INCLUDES "${_inc};${_inc}/SDL2" LIBS ${_lib}/libSDL2.a)
rr_web_library(nlohmann_json::nlohmann_json INCLUDES ${_inc}/host)
# WebGL 2 comes with the runtime; the SDK's worker runs on the main thread (no pthreads).
rr_web_library(OpenGL::GL OPTIONS "-sUSE_WEBGL2=1;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
rr_web_library(Threads::Threads)
set(SDL2_FOUND TRUE)
set(OPENGL_FOUND TRUE)
set(STB_INCLUDE_DIR ${_inc}/host CACHE PATH "stb headers" FORCE)
