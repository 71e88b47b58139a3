#!/usr/bin/env bash
# Runs one fuzz target for a while from its seeds.  What it finds goes to a
# scratch folder, never into the checked-in seeds; a crash leaves its input
# in the current folder and fails the run.
# Usage: ejecutar.sh <target> <seeds> <seconds>
set -euo pipefail
objetivo=$1 semillas=$2 segundos=$3
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$objetivo" -max_total_time="$segundos" -print_final_stats=1 "$corpus" "$semillas"
