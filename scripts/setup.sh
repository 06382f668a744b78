#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt; only those missing.
set -euo pipefail
# One package name or more a line in packages.txt; "#" starts a comment.
mapfile -t pkgs < <(sed 's/#.*//' "$(dirname "$0")/packages.txt" | tr -s ' \t' '\n' | grep -v '^$')
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # A new machine updates itself at its first boot: the package manager's locks are waited for, not refused.
  # apt's lock timeout covers dpkg's lock only; "update" stops at once on the package lists' lock, so it is
  # tried again while that lock is held. apt's own words tell it, for a user who is not root too.
  limite=${SETUP_ATTESA_S:-900}
  attesa=(-o DPkg::Lock::Timeout="$limite")
  detto=""
  avvisa() {
    [ -n "$detto" ] && return
    echo "setup: another installation holds the package manager; waiting for it ($((limite / 60)) minutes at most)"
    detto=1
  }
  if $SUDO fuser /var/lib/dpkg/lock-frontend /var/lib/apt/lists/lock >/dev/null 2>&1; then avvisa; fi
  fine=$((SECONDS + limite))
  until esito=$($SUDO apt-get "${attesa[@]}" update -qq 2>&1); do
    if grep -q -i 'could not get lock' <<<"$esito" && [ "$SECONDS" -lt "$fine" ]; then
      avvisa
      sleep "${SETUP_PAUSA_S:-5}"
      continue
    fi
    printf '%s\n' "$esito" >&2
    grep -q -i 'could not get lock' <<<"$esito" && echo "setup: the package manager was still held after $((limite / 60)) minutes" >&2
    exit 1
  done
  [ -n "$esito" ] && printf '%s\n' "$esito"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${attesa[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Every clone of the project (CI's fresh one among them) shares the compile cache; ccache's default
# 5 GB holds the objects of about one, so a second clone would compile again.
if command -v ccache >/dev/null; then ccache --max-size 10G >/dev/null; fi
