#!/usr/bin/env bash
# Builds and runs the benchmarks on a generated large archive (build/bench/). Prints "BENCH <name> <value>" lines.
# bench/run.sh [NAME…] runs only the named programs (dataset, reopen, activation, reprice, lifo, articles, invoices, customers, bulk, rows, ddt, fatturapa, purchase_rows, purchases, fatturapa_import, report, unload, order, supplier_ddt, oscommerce, receipt, woocommerce, prestashop, iva, duedate_list, cashbook, magento, history, ftp).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
cmake -S . -B build -G Ninja -DBRENVOLT_BENCH=ON >&2
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(dataset reopen activation reprice lifo articles invoices customers bulk rows ddt fatturapa purchase_rows purchases fatturapa_import report unload order supplier_ddt oscommerce receipt woocommerce prestashop iva duedate_list cashbook magento history ftp)
targets=()
for n in "${names[@]}"; do targets+=("bench_$n"); done
cmake --build build --target "${targets[@]}" >&2
export QT_QPA_PLATFORM=offscreen
# Every program runs under a limit; one past it fails the run, named.
limite=${BENCH_LIMITE_S:-1800}
for n in "${names[@]}"; do
  esito=0
  timeout --kill-after=10 "$limite" build/bench/bench_"$n" --archive-dir build/bench || esito=$?
  if [ "$esito" -eq 124 ] || [ "$esito" -eq 137 ]; then
    echo "bench: bench_$n did not end within $limite s" >&2
    exit 1
  elif [ "$esito" -ne 0 ]; then
    exit "$esito"
  fi
done
