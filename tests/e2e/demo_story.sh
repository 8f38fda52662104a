#!/usr/bin/env bash
# The shipped demo story headless, in two runs on one data folder.
# First run: Begin leads through chapter 1 to the choice; there Space, Z, a long press and a click
# beside the buttons do not move on, and a click on a button takes its branch, whose background is
# drawn pixel for pixel. Escape on the title opens no menu; on a page it does, and its history shows
# the lines read; the page is saved into slot 2 ("Saved"); the music goes up a step and the language
# switch turns the page's text into Japanese; the menu's Exit asks first, and ends the player on Yes.
# Second run: the title is in Japanese and the music setting kept; loading the empty slot 1 says so and
# stays; slot 2 brings the saved page back. The story then plays to "The End", whose click returns to
# the title, which is still there ten seconds later; the gallery's picture is now unlocked and opens
# full screen; the title's Exit ends the player.
source "$(dirname "$0")/lib/common.sh"

# presses FROM COUNT [GAP]: COUNT Space presses GAP ms apart (700 by default) from FROM. 700 ms apart
# each press finishes a text or moves on; a Japanese page has faded in and typed its line in 2400 ms.
presses() {
  for i in $(seq 0 $(($2 - 1))); do echo "{\"at\":$(($1 + i * ${3:-700})),\"do\":\"key\",\"key\":\"space\"}"; done
}
dump() { echo "{\"at\":$1,\"do\":\"dump\",\"file\":\"$work/$2.json\"}"; }
click() { echo "{\"at\":$1,\"do\":\"click\",\"target\":\"btn:$2\"}"; }

{
  echo '{"at":1000,"do":"key","key":"escape"}'
  dump 1600 title-escape
  click 1700 begin:demo-title
  presses 3000 17  # eight pages of chapter 1, then the choice
  dump 15500 choice
  cat <<JSONL
{"at":15600,"do":"key","key":"space"}
{"at":15900,"do":"key","key":"z"}
{"at":16200,"do":"click","x":960,"y":300}
{"at":16500,"do":"keydown","key":"space"}
{"at":18500,"do":"keyup","key":"space"}
JSONL
  dump 19500 still
  click 19600 brave:demo-ch1-choice
  dump 21500 brave
  echo "{\"at\":21500,\"do\":\"screenshot\",\"file\":\"$work/brave.png\"}"
  presses 21600 3  # the branch's first line, on to its second page
  echo '{"at":24000,"do":"key","key":"escape"}'
  click 24600 menu-history:menu
  dump 25400 history
  click 25500 history-close:history
  click 26200 menu-save:menu
  click 27000 save-2:save
  dump 28600 saved
  click 28700 save-close:save
  click 29200 menu-close:menu
  presses 29800 2  # on to the third page: the saved page is the second
  echo '{"at":32000,"do":"click","x":960,"y":540,"button":1}'  # a right click opens the menu too
  click 32600 menu-settings:menu
  click 33400 set-music-up:settings
  dump 33800 music
  click 33900 set-lang-ja:settings
  dump 34500 japanese
  click 34600 settings-close:settings
  click 35200 menu-exit:menu
  dump 35600 confirm
  click 35700 confirm-no:menu
  dump 36100 not-confirmed
  click 36200 menu-exit:menu
  click 36600 confirm-yes:menu
  dump 38000 not-quit
} > "$work/first.jsonl"
timeout 120 "$player" --headless --fixed-step 33 --seconds 40 --content-dir "$content" --data-dir "$work/data" \
  --log "$work/first.log" --script "$work/first.jsonl" > "$work/first.out" 2>&1 ||
  fail "first run: exit $?: $(tail -5 "$work/first.out")"
! grep -q "^script line" "$work/first.log" || fail "first run: $(grep "^script line" "$work/first.log")"

# look DUMP: the scenes and plugins shown, each "name" then its visible elements as "id=text" (text
# of the element or of its button label, "" for none).
look() {
  python3 - "$1" <<'PY'
import json, sys
tree = json.load(open(sys.argv[1]))
def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
def texts(o):
    for c in o.get("components", []):
        if isinstance(c.get("text"), str):
            yield c["text"]
    for ch in o.get("children", []):
        if ch["visible"] and (ch["name"] == "Text" or ":ButtonText:" in ch["name"]):
            yield from texts(ch)
def elements(o):
    for c in o.get("children", []):
        if not c["visible"] or not c.get("alpha", 1) > 0:
            continue
        if c["name"].count(":") == 2 and c["name"].split(":")[1] != "ButtonText":
            yield c["name"].split(":")[1] + "=" + "".join(texts(c))
        yield from elements(c)
canvas = find([o for s in tree["scenes"] for o in s["objects"]], "SceneCanvas")
for s in canvas["children"]:
    print(s["name"], *elements(s), sep="\n  ")
PY
}
# has DUMP LINE...: every LINE is a line of look's output.
has() {
  local out; out=$(look "$work/$1.json"); shift
  for line in "$@"; do grep -qxF -- "$line" <<< "$out" || fail "$line is not shown: $out"; done
}
lacks() {
  local out; out=$(look "$work/$1.json"); shift
  for line in "$@"; do ! grep -qF -- "$line" <<< "$out" || fail "$line is shown: $out"; done
}
scenes() { look "$work/$1.json" | grep -v "^ " | tr '\n' ' ' | sed 's/ $//'; }

[ "$(scenes title-escape)" = "demo-title" ] || fail "Escape on the title: $(scenes title-escape)"
[ "$(scenes choice)" = "demo-ch1-choice" ] || fail "not on the choice scene: $(scenes choice)"
has choice "  brave=The steep path" "  careful=The long road"
[ "$(scenes still)" = "demo-ch1-choice" ] && has still "  brave=The steep path" ||
  fail "Space, Z, a long press or a click beside the buttons left the choice: $(scenes still)"
[ "$(scenes brave)" = "demo-brave-1" ] || fail "the button did not take its branch: $(scenes brave)"
python3 - "$work/brave.png" "$source_dir/content/demo/Assets/AssetBundleResources/img/bg-forest.png" "$(dirname "$0")" <<'PY' ||
import sys
sys.path.insert(0, sys.argv[3])
from png_compare import read_png
w, h, bpp, shot = read_png(sys.argv[1])
bw, bh, bbpp, bg = read_png(sys.argv[2])
assert (w, h) == (bw, bh) == (1920, 1080), ((w, h), (bw, bh))
off = 0  # the sky and trees left of the figure and above the panel show the picture as it is
for y in range(0, 700, 2):
    for x in range(0, 1200, 2):
        off += max(abs(shot[y][x * bpp + c] - bg[y][x * bbpp + c]) for c in range(3)) > 6
assert off < 350 * 600 // 200, off
PY
  fail "the branch's background is not drawn at its own size"

# The history: every page read, oldest first, each line under its speaker's name.
[ "$(scenes history)" = "demo-brave-2 menu history" ] || fail "history: $(scenes history)"
python3 - "$work/history.json" <<'PY' || fail "the history does not show the lines read"
import json, sys
tree = json.load(open(sys.argv[1]))
shown = []
def walk(o, inside):
    inside = inside or o["name"].startswith("gameLog:history-log:")
    if inside and o["visible"]:
        shown.extend(c["text"] for c in o.get("components", []) if isinstance(c.get("text"), str) and c["text"])
    for c in o.get("children", []):
        walk(c, inside)
for s in tree["scenes"]:
    for o in s["objects"]:
        walk(o, False)
want = ["Mara", "The lantern on the hill has gone dark for the first time in a hundred years.",
        "Tobin", "Then someone has to climb up there tonight. I suppose that means us."]
assert shown[:4] == want, shown[:6]
assert "Which way do we climb?" in shown and "Mind the roots! I can barely see my own feet." in shown, shown
assert shown.index("Which way do we climb?") < shown.index("Mind the roots! I can barely see my own feet."), shown
PY
has saved "  save-done=Saved"
lacks saved "save-failed="
lacks saved "save-2-time=Empty"
has saved "  save-1-time=Empty"
has music "  set-music-value=70%"
[ "$(scenes japanese)" = "demo-brave-3 menu settings" ] || fail "japanese: $(scenes japanese)"
has japanese "  line=私の袖をつかんで。この先で木がまばらになる。" "  name=マーラ" "  set-music-label=音楽"
has confirm "  confirm-text=デモを終了しますか？" "  confirm-yes=はい" "  confirm-no=いいえ"
[ "$(scenes not-confirmed)" = "demo-brave-3 menu" ] && lacks not-confirmed "confirm-" ||
  fail "No did not close the question: $(scenes not-confirmed)"
[ ! -e "$work/not-quit.json" ] || fail "Exit in the menu did not end the player"

# Second run on the same data folder.
{
  dump 1500 restart
  click 1600 title-load:demo-title
  dump 2400 load
  click 2500 load-1:load
  dump 2900 load-empty
  click 3000 load-2:load
  dump 4500 loaded
  presses 5000 14 2400  # the branch's end, chapter 2 and the ending, a page a press, to "The End"
  dump 39200 the-end
  echo '{"at":39300,"do":"click","x":960,"y":500}'
  dump 40700 back
  dump 50700 later
  click 50800 title-gallery:demo-title
  click 51700 cg-1:gallery
  dump 52300 cg
  echo '{"at":52400,"do":"click","target":"img:cg-full:gallery"}'
  dump 53000 cg-closed
  click 53100 gallery-close:gallery
  click 53700 title-exit:demo-title
  dump 55700 not-quit
} > "$work/second.jsonl"
timeout 120 "$player" --headless --fixed-step 33 --seconds 70 --content-dir "$content" --data-dir "$work/data" \
  --log "$work/second.log" --script "$work/second.jsonl" > "$work/second.out" 2>&1 ||
  fail "second run: exit $?: $(tail -5 "$work/second.out")"
! grep -q "^script line" "$work/second.log" || fail "second run: $(grep "^script line" "$work/second.log")"
[ "$(scenes restart)" = "demo-title" ] && has restart "  begin=はじめる" || fail "the language was not kept"
has load "  load-1-time=空き"
lacks load "load-2-time=空き"
[ "$(scenes load-empty)" = "demo-title load" ] && has load-empty "  load-empty=空きスロットです" ||
  fail "loading the empty slot: $(scenes load-empty)"
[ "$(scenes loaded)" = "demo-brave-2" ] || fail "slot 2 did not bring the saved page back: $(scenes loaded)"
has loaded "  line=根っこに気をつけて！自分の足も見えないよ。"
[ "$(scenes the-end)" = "demo-ending-3" ] && has the-end "  line=おわり" || fail "not at the end: $(scenes the-end)"
[ "$(scenes back)" = "demo-title" ] || fail "the end's click did not return to the title: $(scenes back)"
[ "$(scenes later)" = "demo-title" ] || fail "ten seconds after the end: $(scenes later)"
has cg "  cg-full="
lacks cg "cg-1-lock="
lacks cg-closed "cg-full="
[ ! -e "$work/not-quit.json" ] || fail "the title's Exit did not end the player"
python3 - "$work/data" <<'PY' || fail "the settings in the system file"
import glob, json, sys
db = json.load(open(glob.glob(sys.argv[1] + "/*-sys")[0], encoding="utf-8-sig"))
env = db["env"][0]
assert (round(env["music"], 3), env["language"]) == (0.7, "ja"), env
PY
echo "ok"
