#!/usr/bin/env bash
# Runs a check inside a Debian root that scripts/raiz-qgis made, with that
# root's QGIS, GDAL and PROJ: in mount and process namespaces of its own, so
# that what it mounts, and whatever it leaves running, ends with it.  The
# folders named are seen inside at the same paths, read-only, but those after
# --escritura, which the check writes its pictures into; the root's /tmp is a
# fresh one, and nothing is left in the root.
# Usage: en_raiz.sh <root> <folder>... [--escritura <folder>...] -- <command> [argument...]
set -euo pipefail

raiz=$(realpath "$1")
shift
carpetas=()
modo=ro
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  if [ "$1" = --escritura ]; then
    modo=rw
  else
    mkdir -p "$1"
    carpetas+=("$modo" "$(realpath "$1")")
  fi
  shift
done
[ "${1:-}" = -- ] || { echo "Uso: $0 <raíz> <carpeta>... -- <orden>..." >&2; exit 2; }
shift
[ -f "$raiz/.velorin" ] || { echo "$raiz no es una raíz de scripts/raiz-qgis" >&2; exit 2; }

# Run as root: with sudo for a user who has it, as the set-up commands do.
exec_as_root() {
  if [ "$(id -u)" -eq 0 ]; then exec "$@"; else exec sudo -n "$@"; fi
}
exec_as_root unshare --mount --pid --fork --propagation private /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  bash -euo pipefail -c '
  raiz=$1
  shift
  mount -t proc proc "$raiz/proc"
  mount --rbind /sys "$raiz/sys"
  mount --bind /dev "$raiz/dev"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$raiz/dev/pts"
  mount -t tmpfs tmpfs "$raiz/dev/shm"
  mount -t tmpfs tmpfs "$raiz/tmp"
  while [ "$1" != -- ]; do
    mkdir -p "$raiz$2"
    mount --bind "$2" "$raiz$2"
    mount -o "remount,bind,$1" "$raiz$2"
    shift 2
  done
  shift
  exec chroot "$raiz" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 "$@"
' en_raiz "$raiz" "${carpetas[@]}" -- "$@"
