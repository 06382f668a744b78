#!/usr/bin/env bash
# Runs the layer check on a small tree with the project's table: three folders of one layer that include
# one another, first in a line (it must pass), then in a loop, with the probes of tests/layers where
# their includes would sit (it must refuse each, naming it, and the loop).
#   rifiuta.sh <source folder>
set -euo pipefail
src=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/cmake" "$tree/core" "$tree/accounting/forms" "$tree/stock" "$tree/articles" "$tree/tests/core"
cp "$src/cmake/layers.txt" "$tree/cmake/"
cp "$src/tests/layers/ammesso.cpp" "$tree/core/"
printf '#pragma once\n#include "stock/Periodo.h"\n' >"$tree/accounting/forms/Registro.h"
printf '#pragma once\n#include "articles/Articolo.h"\n' >"$tree/stock/Periodo.h"
printf '#pragma once\n' >"$tree/articles/Articolo.h"

check() { bash "$src/scripts/check-layers.sh" "$tree"; }
out=$(check) || { echo "$out"; echo "the check refuses a tree that stays on its layers"; exit 1; }

printf '#pragma once\n#include "accounting/forms/Registro.h"\n' >"$tree/articles/Articolo.h"
cp "$src/tests/layers/sopra_per_percorso.cpp" "$src/tests/layers/annidato/sopra_generati.cpp" \
   "$src/tests/layers/per_macro.cpp" "$tree/core/"
cp "$src/tests/layers/test_sale.cpp" "$tree/tests/core/"
if out=$(check); then echo "$out"; echo "the check passes the probes and the loop"; exit 1; fi
failed=0
for refusal in 'core/sopra_per_percorso.cpp:2: includes platform/../sales/TfrmConto.h, climbing' \
               'core/sopra_generati.cpp:4: includes ../../einvoice/XmlFatturaPA.h, climbing' \
               'core/per_macro.cpp:3: includes through a macro (INTESTAZIONE)' \
               'tests/core/test_sale.cpp:2: includes ../einvoice/XmlFatturaPA.h, climbing' \
               'accounting/forms -> stock -> articles -> accounting/forms include each other in a loop'; do
  grep -qF "$refusal" <<<"$out" || { echo "not refused: $refusal"; failed=1; }
done
[[ $failed == 0 ]] || { echo "$out"; exit 1; }
[[ $(grep -c . <<<"$out") == 5 ]] || { echo "$out"; echo "the check refuses more than the probes and the loop"; exit 1; }
