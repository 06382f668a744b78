#!/usr/bin/env bash
# Lists every #include that reaches from a lower layer into a higher one and fails if there is any.
# A lower module reaches up only through a hook the wiring sets at start-up, so a change above never
# breaks what stands beneath it. Folders of one layer may include each other.
#   bash scripts/check-layers.sh [source folder]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Bottom first; one line per layer.
layers=(
  "platform"
  "core"
  "documents shopsync"
  "reports einvoice exchange mainwin"
  "articles registries stock accounting"
  "sales purchases till"
  "apps bench"
)

declare -A level
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do level[$folder]=$i; done
done

found=0
for folder in "${!level[@]}"; do
  [[ -d $folder ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<<"${rest#*:}")
    # A path relative to the including file counts as well as one from the project root.
    case $target in
      ../*|./*) target=$(realpath -m --relative-to=. "$(dirname "$file")/$target") ;;
    esac
    top=${target%%/*}
    [[ $target == */* && -n ${level[$top]+x} ]] || continue
    if (( level[$top] > level[$folder] )); then
      echo "$file:$line: includes $target ($folder is below $top)"
      found=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' --include='*.h' --include='*.cpp' "$folder" || true)
done
exit $found
