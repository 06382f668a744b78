#!/usr/bin/env bash
# Builds one probe of tests/layers and checks the outcome: "ammesso" must compile; any other must fail
# because the header it includes is not on its layer's include path.
#   check.sh <build folder> <probe> <header the probe includes>
set -uo pipefail
out=$(cmake --build "$1" --target "layers_$2" 2>&1)
rc=$?
if [[ $2 == ammesso ]]; then
  [[ $rc == 0 ]] || { echo "$out"; echo "the probe that stays on its layers does not compile"; exit 1; }
  exit 0
fi
if [[ $rc == 0 ]]; then echo "layers_$2 compiled: $3 is seen from below"; exit 1; fi
grep -qF "$3: No such file or directory" <<<"$out" || { echo "$out"; echo "layers_$2 failed, but not for $3"; exit 1; }
