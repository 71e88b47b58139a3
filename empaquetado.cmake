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
velorin-lote convierte ficheros CSV de puntos con las mismas cifras, en los
dos sentidos, y sigue hasta ETRS89, WGS 84 y sus cuadrículas UTM, con la
rejilla del IGN; el complemento de QGIS lleva esas cifras al proyecto, las
capas, las hojas escaneadas y el cursor.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Libraries from the binaries; what they load by name besides: Qt's X11
# platform plugin, the face the windows are drawn to, Qt's own Spanish texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine, qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra, ${VELORIN_PAQUETE_PROJ}")
# The QGIS plugin goes where Debian's QGIS looks for the system's plugins;
# it is of use only with QGIS.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qgis, python3-qgis")
include(CPack)
