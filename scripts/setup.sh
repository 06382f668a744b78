#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with; only those missing.
set -euo pipefail
pkgs=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev libqt6sql6-sqlite qt6-qpa-plugins
  libsqlite3-dev libmariadb-dev libcurl4-openssl-dev libssl-dev libzint-dev
  libxml2-utils libgtest-dev libgmock-dev libbenchmark-dev libsane-dev
  mariadb-server python3-pyftpdlib python3-aiosmtpd python3-icalendar
  xvfb xauth poppler-utils xdg-utils qt6-translations-l10n
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
