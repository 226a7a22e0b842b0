# cmake -DENTRADA=<UTF-8 definition, LF> -DSALIDA=<file> -P ConvertirEDF.cmake
#
# The form definition is kept as UTF-8 text with LF line ends; the program
# reads it as Windows-1252 with CR LF. The lines get their CR here and iconv
# re-encodes them (failing on any character Windows-1252 lacks). The result is
# written beside SALIDA first and renamed over it, so an interrupted build
# never leaves a half-written definition.
foreach(variable ENTRADA SALIDA)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ConvertirEDF.cmake: falta ${variable}")
  endif()
endforeach()

file(READ "${ENTRADA}" contenido)
string(REPLACE "\r\n" "\n" contenido "${contenido}")
string(REPLACE "\n" "\r\n" contenido "${contenido}")
set(temporal_utf8 "${SALIDA}.utf8.tmp")
set(temporal "${SALIDA}.tmp")
file(WRITE "${temporal_utf8}" "${contenido}")
execute_process(
  COMMAND iconv -f UTF-8 -t WINDOWS-1252 "${temporal_utf8}"
  OUTPUT_FILE "${temporal}"
  RESULT_VARIABLE resultado)
file(REMOVE "${temporal_utf8}")
if(NOT resultado EQUAL 0)
  file(REMOVE "${temporal}")
  message(FATAL_ERROR "ConvertirEDF.cmake: iconv no pudo convertir ${ENTRADA} a Windows-1252")
endif()
file(RENAME "${temporal}" "${SALIDA}")
