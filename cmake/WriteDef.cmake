# Writes a module-definition file listing the functions an import library exports.
#   cmake -DNM=... -DIMPORT_LIB=... -DDLL=... -DDEF=... -P WriteDef.cmake
execute_process(COMMAND ${NM} --defined-only ${IMPORT_LIB} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]+ T [A-Za-z_][A-Za-z0-9_@]*" lines "${symbols}")
set(exports "")
foreach(line ${lines})
  string(REGEX REPLACE "^[0-9a-f]+ T " "" name "${line}")
  list(APPEND exports "${name}")
endforeach()
list(REMOVE_DUPLICATES exports)
list(JOIN exports "\n" body)
get_filename_component(folder ${DEF} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${DEF} "LIBRARY ${DLL}\nEXPORTS\n${body}\n")
