#!/usr/bin/env bash
# The player, headless, follows a script that clicks a button by name, dumps the object tree and takes
# a screenshot: both files are written, the dump has the documented fields, the shot is a PNG of the
# screen size.
set -euo pipefail
build=${KORV_BUILD_DIR:?}
content=${KORV_CONTENT_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
bin="$build/korvanta-player"
[ -x "$bin" ] || fail "$bin is not built"

mkdir -p "$work/content/scenes" "$work/content/Resources"
cp "$content/Resources/fonts.json" "$work/content/Resources/"
cat > "$work/content/scenes/Render.json" <<'JSON'
{"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]}],
   "children": [
     {"name": "Ok", "rect": {"sizeDelta": [400, 200]},
      "components": [{"type": "Image", "color": "#E0A020"}, {"type": "Button"}],
      "children": [{"name": "Caption", "rect": {"sizeDelta": [400, 200]},
                    "components": [{"type": "Label", "text": "OK", "fontSize": 80, "alignment": "MiddleCenter"}]}]}]}
]}
JSON
printf '%s\n' '{"at":100,"do":"click","target":"Ok"}' \
  "{\"at\":200,\"do\":\"dump\",\"file\":\"$work/tree.json\"}" \
  "{\"at\":200,\"do\":\"screenshot\",\"file\":\"$work/shot.png\"}" \
  '{"at":300,"do":"quit"}' > "$work/script.jsonl"

timeout 20 "$bin" --headless --screen 640x360 --fixed-step 33 --content-dir "$work/content" \
  --data-dir "$work/data" --script "$work/script.jsonl" --log "$work/log.txt" || fail "exit $?"

[ -s "$work/tree.json" ] || fail "no dump"
for field in '"frame"' '"screen"' '"scenes"' '"name": "Ok"' '"active": true' '"visible": true' '"rect"' \
             '"alpha"' '"components"' '"children"' '"sortingOrder": 3' '"text": "OK"' '"type": "Button"'; do
  grep -q "$field" "$work/tree.json" || fail "the dump lacks $field"
done
# The button is 400 x 200 design pixels on a screen a third of the design size, centred.
grep -A12 '"name": "Ok"' "$work/tree.json" | tr -d ' \n' | grep -q '"rect":{"x":253.33,"y":146.67,"w":133.33,"h":66.67}' \
  || fail "the button's screen rect is off"

[ -s "$work/shot.png" ] || fail "no screenshot"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the shot is no PNG"
# Width and height from the PNG header.
[ "$(od -An -tu1 -j16 -N8 "$work/shot.png" | tr -s ' ' | sed 's/^ //')" = "0 0 2 128 0 0 1 104" ] \
  || fail "the shot is not 640 x 360"
if grep -q "ERROR\|error" "$work/log.txt"; then fail "errors in the log: $(cat "$work/log.txt")"; fi
echo "ok"
