# The platform double for end-to-end scripts (after common.sh).
#   require_double      skips the script (exit 77) without node or the double's npm packages; fails on CI
#   start_double ARG... starts tests/platform/server.js with ARG... (--port, --fixture, --static, ...),
#                       logging requests to $work/requests.jsonl; sets `base` to its address and stops it
#                       when the script ends
platform_dir=$source_dir/tests/platform

require_double() {
  if ! command -v node > /dev/null || [ ! -d "$platform_dir/node_modules/graphql-http" ]; then
    [ -n "${CI:-}" ] && fail "node or the double's npm packages are missing (scripts/setup.sh)"
    echo "skipped: node or tests/platform/node_modules missing"; exit 77
  fi
}

start_double() {
  node "$platform_dir/server.js" "$@" --log "$work/requests.jsonl" > "$work/double.out" 2>&1 &
  double_pid=$!
  trap 'kill $double_pid 2> /dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 100); do grep -q "^listening on " "$work/double.out" && break; sleep 0.1; done
  base=$(sed -n 's/^listening on //p' "$work/double.out")
  [ -n "$base" ] || fail "the double did not start: $(cat "$work/double.out")"
}
