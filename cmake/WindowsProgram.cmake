# What every Windows program of the build shares: the wide entry point
# (wmain, wWinMain), the UNICODE and Windows 10 definitions, and the one
# bin folder where the tests find dxfsxf.exe and the fixtures.
#   dxfsxf_windows_program(<target> [OUTPUT_DIRECTORY <dir>])
function(dxfsxf_windows_program target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "" ${ARGN})
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE _WIN32_WINNT=0x0A00)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  get_target_property(type ${target} TYPE)
  if(MINGW AND type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE -municode)
  endif()
  # $<1:...>: Visual Studio too, which would add a folder per configuration.
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<1:${ARG_OUTPUT_DIRECTORY}>)
endfunction()
