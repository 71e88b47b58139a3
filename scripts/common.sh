# Shared by the set-up commands: install what is missing, configure, build.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${VELORIN_BUILD_DIR:-$ROOT/build}

# What the programs need to build and to run.  No Wayland plugin on purpose:
# under a Wayland session Qt then runs through XWayland, where a window may
# place itself, so the window still opens centred on the screen.
PAQUETES_PROGRAMAS=(
  cmake ninja-build g++
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n qt6-l10n-tools libproj-dev
  fonts-wine fonts-dejavu-core fonts-dejavu-extra
)
# What the tests add: GoogleTest; PROJ's, GDAL's and QGIS's own tools, which
# run velorin-lote's pipelines; debootstrap, for a root with a newer QGIS;
# PyQt6 and the rest that QGIS's checker for Qt 6 needs; a virtual X
# display, real key input, a way to read the X selection from outside the
# program, a window manager, a session bus of the tests' own; valgrind;
# Clang with its libFuzzer runtime for the fuzz targets; what builds and
# checks the Debian package; man, GDAL's Python and NumPy, for the
# documents' examples (the manual page as man renders it, the made-up sheet).
PAQUETES_PRUEBAS=(
  googletest libgtest-dev proj-bin gdal-bin qgis python3-qgis debootstrap man-db python3-gdal python3-numpy
  python3-pyqt6 python3-pyqt6.qsci python3-pyqt6.qtquick python3-pyqt6.qtsvg python3-tokenize-rt
  xvfb xauth xdotool xsel openbox
  dbus-daemon
  valgrind
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream x11-utils
)

# What cross-builds the Windows programs, their installer and zip, and runs
# their checks: MinGW-w64 and its zlib, what unpacks and builds Debian's
# sources of PROJ, SQLite and libtiff (scripts/proj-windows: dpkg-source,
# make, tclsh for SQLite's amalgamation, the host's sqlite3 for proj.db),
# GoogleTest's sources, NSIS, Wine (64-bit only), a display for it, and the
# locales' sources, from which the checks build a Spanish locale of their
# own.
PAQUETES_WINDOWS=(
  cmake ninja-build g++ g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  dpkg-dev make tcl sqlite3 xz-utils bzip2
  googletest nsis wine64 xvfb xauth xdotool dbus-daemon locales
)

say() { printf '==> %s\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "Hacen falta permisos de administrador para instalar paquetes y no hay sudo." >&2
    exit 1
  fi
}

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "Paquetes ya instalados."
    return
  fi
  say "Instalando: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build [dir] [cmake options...]
configure_and_build() {
  local dir=$BUILD
  if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    dir=$1
    shift
  fi
  say "Compilando en $dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel
}

# run_tests <dir> [ctest options...]: the window tests need no display: they
# run on Qt's offscreen platform, and the end-to-end checks start their own
# virtual X server.  The whole suite runs in an environment of its own (see
# tests/extremo/entorno.sh), whatever session the caller is in.
run_tests() {
  local dir=$1
  shift
  (
    . "$ROOT/tests/extremo/entorno.sh"
    local entorno
    entorno=$(mktemp -d)
    trap 'terminar_entorno; rm -rf "$entorno"' EXIT
    entorno_propio "$entorno"
    cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" "$@"
  )
}

# The machine's Debian archive (http://deb.debian.org/debian, or the mirror
# its apt names), for the checks that fetch from it through apt lists of
# their own.
archivo_debian() {
  local uri
  uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                       u = $i; sub(/\/$/, "", u); if (u ~ /\/debian$/) { print u; exit } }')
  [ -n "$uri" ] || uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk 'tolower($1) == "uris:" { for (i = 2; i <= NF; i++) { u = $i; sub(/\/$/, "", u)
                                    if (u ~ /\/debian$/) { print u; exit } } }')
  printf '%s\n' "${uri:-http://deb.debian.org/debian}"
}
