#!/bin/sh
# Runs the keyring session road once against a real keyring: a private D-Bus
# session with gnome-keyring's secret service, unlocked with a throwaway
# password, in a throwaway home so the user's own keyrings and files are never
# touched. Without dbus-run-session the test runs anyway and skips itself.
test_binary="$1"
filter="--gtest_filter=KeyringSessionTest.*"
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
    exec "$test_binary" "$filter"
fi
# The session bus, and the test program under it, end with this script when
# ctest stops it at its timeout (the test program ends with its parent).
pdeathsig=""
command -v setpriv >/dev/null 2>&1 && pdeathsig="setpriv --pdeathsig KILL"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/run" \
    $pdeathsig dbus-run-session -- sh -c '
        printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
        CORVANTA_REAL_KEYRING=1 exec "$0" "$1"' "$test_binary" "$filter"
