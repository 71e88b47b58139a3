# Sourced by the checks of velorin-lote: one line a check, and the count of
# those that failed, for the script's exit status.
fallos=0
comprobar() {
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    printf 'FAIL %s:\n  got      %s\n  expected %s\n' "$1" "$2" "$3"
    fallos=$((fallos + 1))
  fi
}
