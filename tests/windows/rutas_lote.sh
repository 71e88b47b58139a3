# Sourced by instalador.sh: velorin-lote.exe by every route against the
# Linux program, on the suite's files.  Needs instalador.sh's WINE, tmp,
# fixtures and comprobar, and VELORIN_LOTE_LINUX, the Linux program built
# from the same sources (etapa.sh passes it on).
: "${VELORIN_LOTE_LINUX:?the Wine stage names the Linux velorin-lote (tests/windows/etapa.sh)}"

# Every datum and grid a run can end in.
RUTAS_LOTE=(
  ""
  "--destino etrs89"
  "--destino wgs84"
  "--proyeccion EPSG:23029" "--proyeccion EPSG:23030" "--proyeccion EPSG:23031"
  "--destino etrs89 --proyeccion EPSG:25829" "--destino etrs89 --proyeccion EPSG:25830"
  "--destino etrs89 --proyeccion EPSG:25831"
  "--destino wgs84 --proyeccion EPSG:32629" "--destino wgs84 --proyeccion EPSG:32630"
  "--destino wgs84 --proyeccion EPSG:32631"
)
# (unicode.txt is UTF-16LE with its mark, as Excel saves "Texto Unicode".)
FICHEROS_LOTE=(puntos.csv espana.csv lambert.csv unicode.txt)
# And the way back, from the Greenwich degrees and grid metres of those.
FICHEROS_VUELTA=(vuelta.csv)
# Perimeters: the 1979 reserve, as printed and mended, one across EPSG's
# zones, one across the IGN grid's Balearic subgrid; one in EPSG:2062.
FICHEROS_PERIMETROS=(perimetros.csv perimetros_lambert.csv)

# como_en_linux <velorin-lote.exe> <options...> -- <files...>: nothing when
# the program gives, on each file, the Linux program's output, byte for
# byte, its standard error and its status; else a line a difference.
como_en_linux() {
  local exe=$1 fichero w l ew el
  shift
  local opciones=()
  while [ "$1" != -- ]; do
    opciones+=("$1")
    shift
  done
  shift
  for fichero in "$@"; do
    l=0
    "$VELORIN_LOTE_LINUX" "${opciones[@]}" "$fixtures/$fichero" >"$tmp/rutas.l" 2>"$tmp/rutas.el" || l=$?
    el=$(cat "$tmp/rutas.el")
    for intento in 1 2; do
      w=0
      "$WINE" "$exe" "${opciones[@]}" "${WINDOWS_LOTE[$fichero]}" >"$tmp/rutas.w" 2>"$tmp/rutas.ew" || w=$?
      ew=$(tr -d '\r' <"$tmp/rutas.ew")
      cmp -s "$tmp/rutas.w" "$tmp/rutas.l" && [ "$w" = "$l" ] && [ "$ew" = "$el" ] && break
      # Now and then Wine fails to start a program: once is Wine's, twice ours.
      [ "$intento" = 1 ] && echo "note: ${opciones[*]} $fichero: status $w, $(wc -c <"$tmp/rutas.w") bytes under Wine; once more" >&2 && continue
      echo "  ${opciones[*]} $fichero: status $w against $l$(cmp -s "$tmp/rutas.w" "$tmp/rutas.l" || echo ', other bytes')$([ "$ew" = "$el" ] || echo ', other messages')"
    done
  done
}

# misma_tuberia <velorin-lote.exe> <options...>: nothing when the program
# prints the Linux program's pipeline.
misma_tuberia() {
  local exe=$1 intento
  shift
  "$VELORIN_LOTE_LINUX" "$@" 2>/dev/null >"$tmp/tuberia.l" || true
  for intento in 1 2; do
    "$WINE" "$exe" "$@" 2>"$tmp/tuberia.ew" >"$tmp/tuberia.w" || true
    cmp -s "$tmp/tuberia.w" "$tmp/tuberia.l" && return
    [ "$intento" = 1 ] && echo "note: $*: $(wc -c <"$tmp/tuberia.w") bytes under Wine ($(head -c 200 "$tmp/tuberia.ew")); once more" >&2
  done
  echo "  $*: another pipeline"
}

# perimetros_como_en_linux <velorin-lote.exe> <options...>: nothing when the
# perimeters' polygons and their cells, in CSV, and their GeoJSON, are the
# Linux program's, byte for byte; else a line a difference.
perimetros_como_en_linux() {
  local exe=$1 salida
  shift
  for salida in csv geojson; do
    local celdas=()
    [ "$salida" = geojson ] || celdas=(--cuadriculas)
    "$VELORIN_LOTE_LINUX" --perimetros "$@" "$fixtures/perimetros.csv" -o "$tmp/perimetros.l.$salida" \
      ${celdas[@]+"${celdas[@]}" "$tmp/celdas.l.csv"} 2>/dev/null || true
    rm -f "$tmp/perimetros.w.$salida"
    [ "$salida" = geojson ] || rm -f "$tmp/celdas.w.csv"
    for intento in 1 2; do
      "$WINE" "$exe" --perimetros "$@" "${WINDOWS_LOTE[perimetros.csv]}" \
        -o "$(ventana "$tmp/perimetros.w.$salida")" \
        ${celdas[@]+"${celdas[@]}" "$(ventana "$tmp/celdas.w.csv")"} >/dev/null 2>&1 || true
      [ -s "$tmp/perimetros.w.$salida" ] && break
    done
    cmp -s "$tmp/perimetros.l.$salida" "$tmp/perimetros.w.$salida" ||
      echo "  --perimetros $* -o *.$salida: other bytes"
    if [ "$salida" = csv ] && ! cmp -s "$tmp/celdas.l.csv" "$tmp/celdas.w.csv"; then
      echo "  --perimetros $* --cuadriculas: other cells"
    fi
  done
}

# rutas_de_lote <label> <velorin-lote.exe> <routes...>: each route by both
# methods, its rows (from the window's fields, angles and EPSG:2062's
# metres, and back to angles and those metres), its perimeters and its
# pipelines, as the Linux program's; and the cells and GeoJSON of
# perimeters in ETRS89.
rutas_de_lote() {
  local nombre=$1 exe=$2 ruta metodo herramienta diferencias casos=0
  shift 2
  declare -gA WINDOWS_LOTE
  for fichero in "${FICHEROS_LOTE[@]}" "${FICHEROS_VUELTA[@]}" "${FICHEROS_PERIMETROS[@]}"; do
    [ -n "${WINDOWS_LOTE[$fichero]:-}" ] || WINDOWS_LOTE[$fichero]=$(ventana "$fixtures/$fichero")
  done
  diferencias=$(for ruta in "$@"; do
    for metodo in formula epsg; do
      read -r -a opciones <<<"$ruta --metodo $metodo"
      como_en_linux "$exe" "${opciones[@]}" -- "${FICHEROS_LOTE[@]}"
      como_en_linux "$exe" "${opciones[@]}" --inversa -- "${FICHEROS_VUELTA[@]}"
      como_en_linux "$exe" "${opciones[@]}" --inversa --lambert -- "${FICHEROS_VUELTA[@]}"
      como_en_linux "$exe" "${opciones[@]}" --perimetros -- "${FICHEROS_PERIMETROS[@]}"
      for herramienta in proj gdal qgis; do
        misma_tuberia "$exe" "${opciones[@]}" --tuberia-$herramienta
        misma_tuberia "$exe" "${opciones[@]}" --inversa --tuberia-$herramienta
      done
      # From and to EPSG:2062's metres, the same for every tool but the
      # steps round them.
      misma_tuberia "$exe" "${opciones[@]}" --lambert --tuberia-proj
      misma_tuberia "$exe" "${opciones[@]}" --inversa --lambert --tuberia-proj
    done
  done
  for metodo in formula epsg; do
    perimetros_como_en_linux "$exe" --destino etrs89 --metodo "$metodo"
  done)
  casos=$(($# * 2))
  comprobar "$nombre: $casos routes and methods, there and back, rows and pipelines, as the Linux program's" \
    "${diferencias:-none differs}" "none differs"
}
