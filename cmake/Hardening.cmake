# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on:
# stack protector, fortified calls, format checks, RELRO and BIND_NOW, and PIE (the compiler's
# default on Debian, asked for here all the same); and the two that later dpkg releases add to
# that set, stack clash protection and control-flow protection, where the compiler has them. The optimisation and debug flags stay the
# build type's. Optimised builds only: fortification needs the optimiser, and the sanitizer builds
# bring their own checks.
set(RR_HARDENING ON CACHE BOOL "Build with Debian's hardening flags (dpkg-buildflags)")
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT RR_HARDENING OR NOT DPKG_BUILDFLAGS OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()

function(rr_buildflags var out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env
                          "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all optimize=-all"
                          ${DPKG_BUILDFLAGS} --get ${var}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE code)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*)$")
  if(NOT code EQUAL 0)
    set(flags)
  endif()
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

rr_buildflags(CPPFLAGS rr_cppflags)
rr_buildflags(CXXFLAGS rr_cxxflags)
rr_buildflags(LDFLAGS rr_ldflags)
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "RR_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    list(APPEND rr_cxxflags ${flag})
  endif()
endforeach()
add_compile_options(${rr_cppflags} ${rr_cxxflags})
add_link_options(${rr_ldflags})
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
message(STATUS "Hardening: ${rr_cppflags} ${rr_cxxflags} ${rr_ldflags} PIE")
