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
echo "ok"
