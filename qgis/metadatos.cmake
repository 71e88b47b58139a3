# Writes the plugin's metadata.txt from its template: the version, the
# changelog (qgis/CAMBIOS), and the addresses a release gives, each of
# e-mail, homepage, code repository and tracker only where it is given:
# there is no made-up default, and QGIS's plugin repository refuses a zip
# without the e-mail, the repository and the tracker.
#   cmake -DPLANTILLA=metadata.txt.in -DFICHERO_CAMBIOS=CAMBIOS -DSALIDA=metadata.txt -DVERSION=1.0.0
#         [-DCORREO=...] [-DPAGINA=...] [-DCODIGO=...] [-DINCIDENCIAS=...] -P metadatos.cmake
set(CONTACTO "")
foreach(par "email;CORREO" "homepage;PAGINA" "repository;CODIGO" "tracker;INCIDENCIAS")
  list(GET par 0 clave)
  list(GET par 1 variable)
  if(NOT "${${variable}}" STREQUAL "")
    string(APPEND CONTACTO "${clave}=${${variable}}\n")
  endif()
endforeach()
# A value of several lines, each after the first indented, as QGIS reads
# metadata.txt.
file(STRINGS ${FICHERO_CAMBIOS} lineas ENCODING UTF-8)
list(JOIN lineas "\n    " CAMBIOS)
configure_file(${PLANTILLA} ${SALIDA} @ONLY)
