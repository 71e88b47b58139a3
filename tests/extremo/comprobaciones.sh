# Sourced by the end-to-end checks of the windows, on Linux and under Wine:
# one line a check, and a summary whose status is the script's.
fallos=0
comprobaciones=0

comprobar() {
  local nombre=$1 obtenido=$2 esperado=$3
  comprobaciones=$((comprobaciones + 1))
  if [ "$obtenido" = "$esperado" ]; then
    printf 'ok   %s: %s\n' "$nombre" "$obtenido"
  else
    printf 'FAIL %s: got "%s", expected "%s"\n' "$nombre" "$obtenido" "$esperado"
    fallos=$((fallos + 1))
  fi
}

resumen() {
  printf '%d checks, %d failed\n' "$comprobaciones" "$fallos"
  [ "$fallos" -eq 0 ]
}
