#!/usr/bin/env bash
# The credential tests against a Secret Service keyring: a private session bus, a keyring daemon
# with a fresh login keyring unlocked for the test. Exit 77 (skipped) where the tools are missing.
set -euo pipefail
tests=${1:?engine_io_tests}
for tool in dbus-run-session gnome-keyring-daemon; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/config
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# shellcheck disable=SC2016
exec dbus-run-session -- bash -c '
  set -euo pipefail
  printf "%s" test-keyring-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  KORV_KEYRING_TEST=1 "$0" --gtest_filter="CredentialsTest.*"
' "$tests" 2> >(grep -v "Failed to set fd limit" >&2)
