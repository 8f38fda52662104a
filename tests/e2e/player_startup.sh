#!/usr/bin/env bash
# The real programs start headless, run on the virtual clock, follow a script and exit with the right codes.
set -euo pipefail
build=${KORV_BUILD_DIR:?}
content=${KORV_CONTENT_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for program in korvanta-player korvanta; do
  bin="$build/$program"
  [ -x "$bin" ] || fail "$bin is not built"
  # FFmpeg is opened when media first needs it, not loaded at start.
  if ldd "$bin" | grep -E "lib(avformat|avcodec|avutil|swscale|swresample)\.so"; then fail "$program links FFmpeg"; fi
  # libcurl, libsecret and SDL2 likewise: the first request, keyring call or window opens them.
  if ldd "$bin" | grep -E "lib(curl|secret-1|SDL2-2\.0)\.so"; then fail "$program links libcurl, libsecret or SDL2"; fi
  # A first headless start (nothing stored) asks no keyring, even with a session bus named, and opens
  # no SDL; the player sends no request either.
  opened=$(DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" LD_DEBUG=files timeout 20 "$bin" --headless \
    --seconds 0.033 --content-dir "$content" --data-dir "$work/$program-first" 2>&1 > /dev/null |
    grep -oE "file=[^ ]*lib(curl|secret-1|SDL2-2\.0)\.so[^ ]*" | sort -u || true)
  unwanted="libsecret-1|libSDL2"
  [ "$program" = korvanta-player ] && unwanted="libsecret-1|libSDL2|libcurl"
  if grep -E "$unwanted" <<< "$opened"; then fail "$program opens these at start"; fi

  # One second of 33 ms frames, a data folder that does not exist yet, a log file.
  start=$(date +%s)
  timeout 20 "$bin" --headless --fixed-step 33 --seconds 1 --content-dir "$content" \
    --data-dir "$work/$program-data" --log "$work/$program.log" || fail "$program: exit $? after --seconds"
  [ $(( $(date +%s) - start )) -le 5 ] || fail "$program: one virtual second took too long"
  [ -d "$work/$program-data" ] || fail "$program: the data folder was not created"
  [ -f "$work/$program.log" ] || fail "$program: no log file"

  # A scripted quit ends a real-time run long before its --seconds limit.
  printf '%s\n' '{"at":100,"do":"pause"}' '{"at":150,"do":"resume"}' '{"at":200,"do":"quit"}' > "$work/quit.jsonl"
  start=$(date +%s)
  timeout 20 "$bin" --headless --seconds 30 --script "$work/quit.jsonl" --content-dir "$content" \
    --data-dir "$work/$program-data" || fail "$program: exit $? after a scripted quit"
  [ $(( $(date +%s) - start )) -le 5 ] || fail "$program: the scripted quit did not end the run"

  # Usage errors exit with 2 and say what is wrong.
  set +e
  "$bin" --no-such-option 2> "$work/err.txt"; code=$?
  set -e
  [ "$code" -eq 2 ] || fail "$program: unknown option gave exit $code"
  grep -q "unknown option '--no-such-option'" "$work/err.txt" || fail "$program: no message for an unknown option"
  printf '%s\n' '{"at":0,"do":"teleport"}' > "$work/bad.jsonl"
  set +e
  "$bin" --headless --script "$work/bad.jsonl" --data-dir "$work/$program-data" 2> "$work/err.txt"; code=$?
  set -e
  [ "$code" -eq 2 ] || fail "$program: a bad script gave exit $code"
  grep -q "unknown command 'teleport'" "$work/err.txt" || fail "$program: no message for a bad script"
done

# Without libcurl and libsecret (hidden in a private mount namespace, where one may be made) the store
# front still runs: a line names each missing library, its requests fail with it, and a stored
# credential file is left as it was.
lib=$(ldconfig -p | awk '/libcurl\.so\.4 / && !n++ {print $NF}')
secret=$(ldconfig -p | awk '/libsecret-1\.so\.0 / && !n++ {print $NF}')
if [ -n "$lib" ] && [ -n "$secret" ] && unshare -m true 2> /dev/null; then
  : > "$work/empty.so"
  mkdir -p "$work/nolib-data" && echo stored > "$work/nolib-data/credentials.enc"
  unshare -m bash -c 'mount --bind "$0" "$1" && mount --bind "$0" "$2" && shift 2 && exec "$@"' \
    "$work/empty.so" "$lib" "$secret" env DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    timeout 20 "$build/korvanta" --headless --seconds 2 --content-dir "$content" --data-dir "$work/nolib-data" \
    > "$work/nolib.txt" 2>&1 || fail "korvanta without libcurl and libsecret: exit $?"
  grep -q "libsecret is not available" "$work/nolib.txt" || fail "no line for the missing libsecret"
  grep -q "libcurl is not available (.*): network requests fail" "$work/nolib.txt" || fail "no line for the missing libcurl"
  grep -q "libcurl is not available.*URL:" "$work/nolib.txt" || fail "a request did not fail with the missing libcurl"
  [ "$(cat "$work/nolib-data/credentials.enc")" = stored ] || fail "the credential file changed without a key"
fi
echo "ok"
