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
  # A new machine updates itself at its first boot: the package manager's lock is waited for, not refused.
  attesa=(-o DPkg::Lock::Timeout=900)
  if fuser /var/lib/dpkg/lock-frontend /var/lib/apt/lists/lock >/dev/null 2>&1; then
    echo "setup: another installation holds the package manager; waiting for it (15 minutes at most)"
  fi
  $SUDO apt-get "${attesa[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${attesa[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Every clone of the project (CI's fresh one among them) shares the compile cache; ccache's default
# 5 GB holds the objects of about one, so a second clone would compile again.
if command -v ccache >/dev/null; then ccache --max-size 10G >/dev/null; fi
