# The Debian package, built by CPack: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorin)
set(CPACK_PACKAGE_VENDOR "Velorin")
set(CPACK_PACKAGE_CONTACT "Velorin <velorin@velorin.es>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Conversión de coordenadas del meridiano de Madrid a Greenwich")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velorin convierte longitud y latitud del meridiano y datum de Madrid en
coordenadas de Greenwich, a la centésima de segundo; VelorinLongitud
desplaza una longitud por el meridiano de Madrid solo, en segundos enteros;
velorin-lote convierte ficheros CSV de puntos con las mismas cifras.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Libraries from the binaries; what they load by name besides: Qt's X11
# platform plugin, the face the windows are drawn to, Qt's own Spanish texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine, qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra, ${VELORIN_PAQUETE_PROJ}")
include(CPack)
