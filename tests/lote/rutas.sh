# Sourced by the checks of the GIS routes: the point layer that each tool
# reprojects, the routes it goes by, velorin-lote's own figures for each,
# and how far a tool's figures may lie from them.

# Points across mainland Spain, as x (longitude from Madrid, east positive)
# and y (latitude) in EPSG:4903: Madrid, Extremadura, the
# Pyrenees, Andalusia, Cantabria and Catalonia, in another UTM zone.  None
# in the north-west beyond 41.5° N and 4.5° W of Greenwich, where PROJ
# takes each point to ETRS89 with an operation of its own, not the one of
# the pipelines (the README says how far apart they are).
# capa_de_puntos <file> [altitude]: with an altitude, every point has it.
capa_de_puntos() {
  printf '%s\n' id,x,y \
    madrid,0.0001,40.4083333333333333 \
    extremadura,-2.6,39.4761111111111111 \
    pirineo,3.6596027777777778,42.647991666666667 \
    andalucia,-1.0,37.2 \
    cantabria,-0.5,43.3 \
    cataluna,5.9,41.4 | awk -v h="${2:-}" -F, '
      h == "" { print; next } { print $0 "," (NR == 1 ? "altitud" : h) }' >"$1"
}

# Each route: a name, velorin-lote's options, the target CRS and how close a
# tool must come, in degrees or metres.
RUTAS=(
  "ed50||EPSG:4230|1e-9"
  "etrs89|--destino etrs89|EPSG:4258|1e-8"
  "wgs84|--destino wgs84|EPSG:4326|1e-8"
  "ed50_utm30|--proyeccion EPSG:23030|EPSG:23030|0.001"
  "etrs89_utm30|--destino etrs89 --proyeccion EPSG:25830|EPSG:25830|0.001"
)

# ruta <entry of RUTAS>: sets nombre, opciones (an array), crs, tolerancia.
ruta() {
  IFS='|' read -r nombre opciones_texto crs tolerancia <<<"$1"
  read -r -a opciones <<<"$opciones_texto"
}

# sin_rejilla <velorin-lote>: the same program where the IGN's grid is not
# installed (a copy with no share/velorin beside it), whose rows then take
# at every point of the layer the datum operation that the pipelines name,
# EPSG's Helmert one for Madrid, as a pipeline takes it for all its points.
sin_rejilla() {
  local carpeta=${tmp:?}/sin-rejilla/bin
  [ -x "$carpeta/velorin-lote" ] || { mkdir -p "$carpeta" && cp "$1" "$carpeta/velorin-lote"; }
  printf '%s\n' "$carpeta/velorin-lote"
}

# esperadas <velorin-lote> <layer> <options...>: the figures of velorin-lote's
# rows by the pipeline's own operation (sin_rejilla), "x y" a line: its
# degrees, or its metres when it projects.
esperadas() {
  local lote capa=$2
  lote=$(sin_rejilla "$1")
  shift 2
  sed '1s/^id,x,y/id,lon_madrid,lat/' "$capa" | "$lote" "$@" 2>/dev/null | awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i
              x = ("x" in c) ? c["x"] : c["lon_greenwich"]; y = ("y" in c) ? c["y"] : c["lat_greenwich"]; next }
    { print $x, $y }'
}

# lejania <expected> <obtained> <tolerance>: "N within" when every point of
# the two files ("x y" a line) lies within the tolerance in each coordinate,
# the largest difference otherwise.
lejania() {
  paste -d ' ' "$1" "$2" | awk -v t="$3" '
    { d = $1 - $3; if (d < 0) d = -d; e = $2 - $4; if (e < 0) e = -e
      if (d > m) m = d; if (e > m) m = e; n++ }
    END { if (n == 0) print "no points"; else print n, (m <= t ? "within" : "off by " m) }'
}

# vueltas <velorin-lote> <points> <altitude> <options...>: the way back of
# velorin-lote's rows (sin_rejilla, as esperadas) for points of the route's
# CRS, "x y" a line (degrees, longitude first, or metres): the Madrid
# longitude and latitude, "x y" a line.
vueltas() {
  local lote puntos=$2 altitud=$3 columnas=lon_greenwich,lat_greenwich
  lote=$(sin_rejilla "$1")
  shift 3
  case " $* " in *" --proyeccion "*) columnas=x,y ;; esac
  awk -v c="$columnas" -v h="$altitud" 'BEGIN { print c ",altitud" } { print $1 "," $2 "," h }' "$puntos" |
    "$lote" --inversa "$@" 2>/dev/null | awk -F, '
      NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
      { print $c["lon_madrid"], $c["lat"] }'
}

# esquinas <raster>: the bounds of the raster's georeferenced extent and its
# pixel size, "xmin xmax ymin ymax dx dy".
esquinas() {
  gdalinfo "$1" | awk -F'[(),]' '
    /^Pixel Size/ { dx = $2; dy = -$3 }
    /^(Upper|Lower) (Left|Right)/ { x = $2 + 0; y = $3 + 0
      if (n++ == 0) { a = b = x; c = d = y }
      if (x < a) a = x; if (x > b) b = x; if (y < c) c = y; if (y > d) d = y }
    END { print a, b, c, d, dx, dy }'
}

# como_sus_esquinas <velorin-lote> <corners.csv> <raster> <options...>:
# "within" when the warped raster's bounds lie, within a pixel, where
# velorin-lote (sin_rejilla, as esperadas) puts the scan's corners (a layer
# of id,x,y in EPSG:4903); its figures otherwise.
como_sus_esquinas() {
  local lote=$1 puntos=$2 raster=$3
  shift 3
  esperadas "$lote" "$puntos" "$@" | awk -v e="$(esquinas "$raster")" '
    function abs(v) { return v < 0 ? -v : v }
    { x = $1; y = $2; if (NR == 1) { a = b = x; c = d = y }
      if (x < a) a = x; if (x > b) b = x; if (y < c) c = y; if (y > d) d = y }
    END { split(e, g, " ")
          if (abs(a - g[1]) <= g[5] && abs(b - g[2]) <= g[5] && abs(c - g[3]) <= g[6] && abs(d - g[4]) <= g[6])
            print "within"
          else print "corners " a " " b " " c " " d " against " e }'
}
