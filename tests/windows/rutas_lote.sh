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
FICHEROS_LOTE=(puntos.csv espana.csv)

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
    w=0 l=0
    "$WINE" "$exe" "${opciones[@]}" "${WINDOWS_LOTE[$fichero]}" >"$tmp/rutas.w" 2>"$tmp/rutas.ew" || w=$?
    "$VELORIN_LOTE_LINUX" "${opciones[@]}" "$fixtures/$fichero" >"$tmp/rutas.l" 2>"$tmp/rutas.el" || l=$?
    ew=$(tr -d '\r' <"$tmp/rutas.ew") el=$(cat "$tmp/rutas.el")
    if ! cmp -s "$tmp/rutas.w" "$tmp/rutas.l" || [ "$w" != "$l" ] || [ "$ew" != "$el" ]; then
      echo "  ${opciones[*]} $fichero: status $w against $l$(cmp -s "$tmp/rutas.w" "$tmp/rutas.l" || echo ', other bytes')$([ "$ew" = "$el" ] || echo ', other messages')"
    fi
  done
}

# rutas_de_lote <label> <velorin-lote.exe> <routes...>: each route by both
# methods, its rows and its three pipelines, as the Linux program's.
rutas_de_lote() {
  local nombre=$1 exe=$2 ruta metodo herramienta diferencias casos=0
  shift 2
  declare -gA WINDOWS_LOTE
  for fichero in "${FICHEROS_LOTE[@]}"; do
    [ -n "${WINDOWS_LOTE[$fichero]:-}" ] || WINDOWS_LOTE[$fichero]=$(ventana "$fixtures/$fichero")
  done
  diferencias=$(for ruta in "$@"; do
    for metodo in formula epsg; do
      read -r -a opciones <<<"$ruta --metodo $metodo"
      como_en_linux "$exe" "${opciones[@]}" -- "${FICHEROS_LOTE[@]}"
      for herramienta in proj gdal qgis; do
        # The same pipeline, with the same message; no file is read.
        "$WINE" "$exe" "${opciones[@]}" --tuberia-$herramienta 2>/dev/null >"$tmp/tuberia.w" || true
        "$VELORIN_LOTE_LINUX" "${opciones[@]}" --tuberia-$herramienta 2>/dev/null >"$tmp/tuberia.l" || true
        cmp -s "$tmp/tuberia.w" "$tmp/tuberia.l" || echo "  ${opciones[*]} --tuberia-$herramienta: another pipeline"
      done
    done
  done)
  casos=$(($# * 2))
  comprobar "$nombre: $casos routes and methods, rows and pipelines, as the Linux program's" \
    "${diferencias:-none differs}" "none differs"
}
