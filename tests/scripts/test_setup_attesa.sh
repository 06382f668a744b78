#!/usr/bin/env bash
# The set-up beside another package install: while the package lists' lock is held it waits and then installs;
# a lock held past the limit ends it with a word. As root and as a user who goes through sudo.
# A stand-in apt-get answers as apt does when the lock is held; nothing of the machine is touched.
set -u
sorgenti=$(cd "$(dirname "$0")/../.." && pwd)
falliti=0

prova() {  # name uid lock_seconds limit expected_exit
    local nome=$1 uid=$2 tenuto=$3 limite=$4 atteso=$5
    local d; d=$(mktemp -d)
    mkdir -p "$d/bin" "$d/scripts"
    cp "$sorgenti/scripts/setup.sh" "$d/scripts/"
    echo "pacchetto-mancante" >"$d/scripts/packages.txt"
    cat >"$d/bin/apt-get" <<AG
#!/usr/bin/env bash
if [[ " \$* " == *" update "* ]]; then
  if [ -e "$d/tenuto" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    exit 100
  fi
  touch "$d/aggiornato"; exit 0
fi
[ -e "$d/aggiornato" ] && touch "$d/installato"
exit 0
AG
    printf '#!/bin/sh\nexit 1\n' >"$d/bin/dpkg-query"
    printf '#!/bin/sh\nexit 1\n' >"$d/bin/fuser"
    printf '#!/bin/sh\nexit 0\n' >"$d/bin/ccache"
    printf '#!/bin/sh\n[ "$1" = -u ] && echo %s || /usr/bin/id "$@"\n' "$uid" >"$d/bin/id"
    printf '#!/bin/sh\ntouch "%s/sudo"\nexec "$@"\n' "$d" >"$d/bin/sudo"
    chmod +x "$d/bin/"*
    touch "$d/tenuto"
    if [ "$tenuto" -gt 0 ]; then ( sleep "$tenuto"; rm -f "$d/tenuto" ) & fi
    local inizio=$SECONDS esito=0
    PATH="$d/bin:$PATH" SETUP_ATTESA_S=$limite SETUP_PAUSA_S=1 timeout 60 bash "$d/scripts/setup.sh" >"$d/out" 2>&1 || esito=$?
    wait
    local durata=$((SECONDS - inizio)) errore=""
    [ "$esito" -eq "$atteso" ] || errore="exit $esito, expected $atteso"
    grep -q "waiting for it" "$d/out" || errore="$errore; no word that it waits"
    if [ "$atteso" -eq 0 ]; then
        [ -e "$d/installato" ] || errore="$errore; nothing installed after the update"
        [ "$durata" -ge "$tenuto" ] || errore="$errore; ended in ${durata} s, before the lock was let go"
    else
        grep -q "still held" "$d/out" || errore="$errore; no word that the lock was still held"
        [ -e "$d/installato" ] && errore="$errore; installed without the package lists"
    fi
    if [ "$uid" != 0 ] && [ ! -e "$d/sudo" ]; then errore="$errore; the user's set-up did not go through sudo"; fi
    if [ -n "$errore" ]; then
        echo "FAIL $nome: $errore"; sed 's/^/    /' "$d/out"; falliti=1
    else
        echo "ok   $nome (${durata} s)"
    fi
    rm -rf "$d"
}

prova "root, lock held 3 s"          0    3 60 0
prova "user, lock held 3 s"          1000 3 60 0
prova "root, lock held past limit"   0    0 3  1
prova "user, lock held past limit"   1000 0 3  1
exit $falliti
