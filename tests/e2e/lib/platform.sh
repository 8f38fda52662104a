# The platform double for end-to-end scripts (after common.sh).
#   require_double      skips the script (exit 77) without node or the double's npm packages; fails on CI
#   start_double ARG... starts tests/platform/server.js with ARG... (--port, --fixture, --static, ...),
#                       logging requests to $work/requests.jsonl; sets `base` to its address and stops it
#                       when the script ends
#   pick_port           sets `port` and `base` before the double starts
#   content_for_double [--store]  the content folder in `dir`, its platform API on the double
#   store_signin_steps AT PASSWORD  script lines signing in to the store front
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

# pick_port: sets `port` to a free local port and `base` to the double's address on it (for fixtures
# that must name the address before the double starts).
pick_port() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  base="http://127.0.0.1:$port"
}

# content_for_double [--store]: copies the content folder to $work/content (`dir`) with its settings
# pointing the platform API at the double on `base` (platform "android"); --store adds the store
# front's endpoints.
content_for_double() {
  dir=$work/content
  cp -r "$content" "$dir"
  python3 - "$dir/settings.json" "$base" "${1:-}" <<'PY'
import json, sys
path, base, store = sys.argv[1:]
s = json.load(open(path))
s["RenderScene"]["platform"] = "android"
s["Apis"] = {"defaultGraphqlUrl": base + "/graphql?e=default",
             "urls": [base + "/graphql?e=%d" % i for i in range(1, 6)], "retryBound": 1, "clientTag": "e2e"}
if store == "--store":
    s["MobileRequest"] = {"developmentGraphqlUrl": base + "/graphql?e=dev", "developmentWebDomain": "dev.korvanta.example",
                          "productionWebDomain": "korvanta.example", "contentNetworkUrl": base}
json.dump(s, open(path, "w"))
PY
}

# store_signin_steps AT PASSWORD: script lines (from AT ms, 400 ms apart) that sign in to the store
# front as reader@example.org; the button is pressed at AT + 1600.
store_signin_steps() {
  local at=$1
  cat <<JSONL
{"at":$at,"do":"click","target":"InputField_Account"}
{"at":$((at + 400)),"do":"type","text":"reader@example.org"}
{"at":$((at + 800)),"do":"click","target":"InputField_Password"}
{"at":$((at + 1200)),"do":"type","text":"$2"}
{"at":$((at + 1600)),"do":"click","target":"Button_Login"}
JSONL
}
