# Shared start of the end-to-end scripts: strict mode, the folders CTest passes, a work folder removed
# at exit, fail(), and the player binary.
set -euo pipefail
build=${KORV_BUILD_DIR:?}
content=${KORV_CONTENT_DIR:?}
source_dir=${KORV_SOURCE_DIR:?}
player=$build/korvanta-player
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$player" ] || fail "$player is not built"
# bundle_game_json GAME_JSON OUT: a game bundle holding only that game.json.
bundle_game_json() {
  python3 - "$1" "$2" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[2], "w") as z:
    z.write(sys.argv[1], "Assets/AssetBundleResources/game.json")
PY
}
