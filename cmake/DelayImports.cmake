# Delay-loaded DLLs: each is loaded at the first call into it, after the
# program has restricted the DLL search, not by the loader before the
# program's first line runs. MSVC's linker does it itself; for MinGW a
# delay-import library is made of each DLL's import library.
#   dxfsxf_delay_import(<target> <dll names without .dll>...)
function(dxfsxf_delay_import target)
  if(MSVC)
    foreach(name ${ARGN})
      target_link_libraries(${target} PRIVATE ${name})
      target_link_options(${target} PRIVATE /DELAYLOAD:${name}.dll)
    endforeach()
    target_link_libraries(${target} PRIVATE delayimp)
    return()
  endif()
  find_program(DXFSXF_NM NAMES ${CMAKE_NM} x86_64-w64-mingw32-nm REQUIRED)
  find_program(DXFSXF_DLLTOOL NAMES ${CMAKE_DLLTOOL} x86_64-w64-mingw32-dlltool REQUIRED)
  foreach(name ${ARGN})
    find_library(DXFSXF_IMPORT_${name} NAMES lib${name}.a REQUIRED)
    set(def ${CMAKE_BINARY_DIR}/delay/${name}.def)
    set(lib ${CMAKE_BINARY_DIR}/delay/lib${name}_delay.a)
    # One rule per DLL, shared by every target that delay-imports it.
    if(NOT TARGET delay_${name})
      add_custom_command(OUTPUT ${lib}
        COMMAND ${CMAKE_COMMAND} -DNM=${DXFSXF_NM} -DIMPORT_LIB=${DXFSXF_IMPORT_${name}} -DDLL=${name}.dll
                -DDEF=${def} -P ${PROJECT_SOURCE_DIR}/cmake/WriteDef.cmake
        COMMAND ${DXFSXF_DLLTOOL} -d ${def} -y ${lib} -D ${name}.dll
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/WriteDef.cmake
        COMMENT "Delay-import library for ${name}.dll")
      add_custom_target(delay_${name} DEPENDS ${lib})
    endif()
    add_dependencies(${target} delay_${name})
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
  target_link_libraries(${target} PRIVATE delayimp)
endfunction()
