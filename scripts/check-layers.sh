#!/usr/bin/env bash
# Lists every #include that reaches from a lower layer into a higher one, and every pair of folders
# that include each other, and fails if there is any. A lower module reaches up only through a hook
# the wiring sets at start-up, so a change above never breaks what stands beneath it. A folder may
# include another of its layer, but not one that includes it back.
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

# One pass over every include line: a process per line would take minutes on a busy machine.
spec=$(for i in "${!layers[@]}"; do for folder in ${layers[$i]}; do printf '%s=%s ' "$folder" "$i"; done; done)
folders=$(for l in "${layers[@]}"; do echo $l; done | xargs -n1 | while read -r f; do if [[ -d $f ]]; then echo "$f"; fi; done)
# shellcheck disable=SC2086
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' --include='*.h' --include='*.cpp' $folders |
  awk -v spec="$spec" '
    BEGIN { n = split(spec, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); level[kv[1]] = kv[2] } }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
      target = rest; sub(/^[^"<]*["<]/, "", target); sub(/[">].*/, "", target)
      # A path relative to the including file counts as well as one from the project root.
      if (target ~ /^\.\.?\//) {
        dir = file; sub(/\/[^\/]*$/, "", dir)
        path = dir "/" target
        m = split(path, parts, "/"); k = 0
        for (i = 1; i <= m; i++) {
          if (parts[i] == "." || parts[i] == "") continue
          if (parts[i] == "..") { if (k > 0) k--; continue }
          out[++k] = parts[i]
        }
        target = ""; for (i = 1; i <= k; i++) target = target (i > 1 ? "/" : "") out[i]
      }
      from = file; sub(/\/.*/, "", from)
      top = target; sub(/\/.*/, "", top)
      if (index(target, "/") && (top in level) && level[top] + 0 > level[from] + 0) {
        printf "%s:%s: includes %s (%s is below %s)\n", file, line, target, from, top
        found = 1
      }
      if (index(target, "/") && (top in level) && top != from && !((from SUBSEP top) in where))
        where[from, top] = file ":" line
    }
    END {
      for (pair in where) {
        split(pair, ft, SUBSEP)
        if (ft[1] < ft[2] && ((ft[2] SUBSEP ft[1]) in where)) {
          printf "%s and %s include each other: %s, %s\n", ft[1], ft[2], where[pair], where[ft[2], ft[1]]
          found = 1
        }
      }
      exit found
    }'
