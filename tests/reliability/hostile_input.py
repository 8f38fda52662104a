#!/usr/bin/env python3
"""Hostile game bundles through the real player and hostile platform replies through the store
front's configuration fetch, headless: each row's run ends cleanly with its error line, the files
already in the data folder are unchanged, new files there are only what a run writes (the
preferences and the story's own database files), and nothing appears outside it."""
import base64, copy, json, os, re, shutil, subprocess, sys, tempfile, zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import platform_double

BUILD = os.environ["KORV_BUILD_DIR"]
CONTENT = os.environ["KORV_CONTENT_DIR"]
SOURCE = os.environ["KORV_SOURCE_DIR"]
PLAYER = os.path.join(BUILD, "korvanta-player")
STORE = os.path.join(BUILD, "korvanta")
FIXTURES = os.path.join(SOURCE, "tests/fixtures/e2e/player")
GAME_JSON = "Assets/AssetBundleResources/game.json"
BASE = json.load(open(os.path.join(FIXTURES, "auto-game.json"), encoding="utf-8"))
STORY = BASE["app"]["uuid"]


def game(change):
    g = copy.deepcopy(BASE)
    change(g)
    return json.dumps(g).encode()


def setter(path, value):
    def change(g):
        node = g
        for key in path[:-1]:
            node = node[key]
        node[path[-1]] = value
    return change


def zipped(entries):
    import io
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


def with_text(text):
    return zipped([(GAME_JSON, text)])


GOOD = with_text(json.dumps(BASE))
NOT_STARTED = "The story could not start: "

# name, bundle bytes, the error line (a regular expression), the story's file-name stem when it starts
ROWS = [
    ("wrong type: scenes", with_text(game(setter(["scenes"], "many"))), NOT_STARTED + r"game data at scenes: expected a list", None),
    ("wrong type: app", with_text(game(setter(["app"], [1, 2]))), NOT_STARTED + r"game data at app: expected an object", None),
    ("wrong type: elements", with_text(game(setter(["scenes", 0, "elements"], {"a": 1}))),
     NOT_STARTED + r"game data at scenes\[0\]\.elements: expected a list", None),
    ("wrong type: uuid", with_text(game(setter(["app", "uuid"], {"id": 1}))), NOT_STARTED + r"game data at app\.uuid", None),
    ("huge integer", with_text(game(setter(["scenes", 0, "seq"], 10**30))), NOT_STARTED + r".*seq: integer out of range", None),
    ("number overflow", with_text(game(setter(["scenes", 0, "seq"], 1)).replace(b'"seq": 1', b'"seq": 1e999', 1)),
     NOT_STARTED + r".*number overflow", None),
    ("NaN literal", with_text(game(setter(["scenes", 0, "seq"], 1)).replace(b'"seq": 1', b'"seq": NaN', 1)),
     NOT_STARTED + r"game data: not a JSON document", None),
    ("Infinity literal", with_text(game(setter(["scenes", 0, "seq"], 1)).replace(b'"seq": 1', b'"seq": -Infinity', 1)),
     NOT_STARTED + r"game data: not a JSON document", None),
    ("invalid UTF-8", with_text(game(setter(["app", "name"], "HOLE")).replace(b"HOLE", b"\xc3\x28\xed\xa0\x80\xff", 1)),
     NOT_STARTED + r".*ill-formed UTF-8", None),
    ("../ in the story uuid", with_text(game(setter(["app", "uuid"], "../../escape"))), None, "______escape"),
    ("../ in archive entry names", zipped([(GAME_JSON, json.dumps(BASE)), ("../../escape.txt", "x"),
                                          ("/abs/escape.txt", "x")]), None, STORY),
    ("truncated archive", GOOD[: len(GOOD) // 2], r"AssetBundle: cannot open .*android\.ab", None),
    ("archive without its directory", GOOD[:-10], r"AssetBundle: cannot open .*android\.ab", None),
    ("empty archive", b"", r"AssetBundle: cannot open .*: empty file", None),
    ("archive without game.json", zipped([("Assets/AssetBundleResources/other.json", "{}")]),
     NOT_STARTED + r"The game bundle has no readable " + GAME_JSON, None),
    ("huge sizes in a style", with_text(game(setter(["scenes", 0, "elements", 1, "style"],
                                                     {"width": 1e300, "height": -1e300, "fontSize": 1e38, "left": 2**62}))),
     None, STORY),
    ("truncated game.json", with_text(json.dumps(BASE)[:500]), NOT_STARTED + r"game data: not a JSON document", None),
]

# Files a run finds in the data folder: they must be the same afterwards.
# The lock every program takes on its data folder (one program per folder).
LOCK = os.path.join("data", "program.lock")

SEEDED = {
    "prefs.json": b'{"keep": "me"}',
    "other-story-sys": b"\xef\xbb\xbf{\"save\": []}",
    "notes.txt": b"untouched",
}


def snapshot(top):
    found = {}
    for root, dirs, files in os.walk(top):
        for f in files:
            p = os.path.join(root, f)
            found[os.path.relpath(p, top)] = open(p, "rb").read()
    return found


def run_faults(proc, log, error, end="Application ending after"):
    faults = []
    if proc.returncode != 0:
        faults.append(f"exit {proc.returncode}: {proc.stderr.decode(errors='replace')[-500:]}")
    text = open(log, "rb").read().decode("utf-8", errors="replace") if os.path.exists(log) else ""
    if error and not re.search(error, text):
        faults.append(f"no line matching {error!r}; log ends: {text[-400:]!r}")
    if end and end not in text:
        faults.append("no clean end of the run")
    return faults


def seeded_faults(after):
    faults = []
    for f, b in SEEDED.items():
        if f != "prefs.json" and after.get(os.path.join("data", f)) != b:
            faults.append(f"{f} changed")
    prefs = json.loads(after.get(os.path.join("data", "prefs.json"), b"{}"))
    if prefs.get("keep") != "me":
        faults.append("prefs.json lost a key")
    return faults


def run_row(work, name, bundle, error, stem):
    row = re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")
    base = os.path.join(work, row)
    content, data = os.path.join(base, "content"), os.path.join(base, "data")
    shutil.copytree(CONTENT, content)
    shutil.copy(os.path.join(FIXTURES, "settings.json"), os.path.join(content, "settings.json"))
    open(os.path.join(content, "android.ab"), "wb").write(bundle)
    os.makedirs(data)
    for f, b in SEEDED.items():
        open(os.path.join(data, f), "wb").write(b)
    before = snapshot(base)
    log = os.path.join(base, "run.log")
    proc = subprocess.run([PLAYER, "--headless", "--fixed-step", "33", "--seconds", "3", "--content-dir", content,
                           "--data-dir", data, "--log", log], capture_output=True, timeout=60)
    faults = run_faults(proc, log, error)
    after = snapshot(base)
    faults += seeded_faults(after)
    for f in sorted(set(after) - set(before)):
        inside = f.startswith("data" + os.sep) and os.sep not in f[5:]
        legit = f in ("run.log", LOCK) or (inside and stem and f[5:].startswith(stem + "-"))
        if not legit:
            faults.append(f"unexpected file {f}")
    if stem and not any(f.startswith(os.path.join("data", stem + "-")) for f in after):
        faults.append(f"no database file {stem}-* in the data folder")
    if not stem and any(f.startswith(os.path.join("data", STORY)) for f in after):
        faults.append("a story that did not start wrote its database")
    return faults


def reply(text):
    return text.encode() if isinstance(text, str) else text


CONFIG_FAILED = "GetConfig failed: "
DEEP = 100000

# name, reply body (or (body, times sent in a row)) served with status 200 to the store front's
# configuration fetch, the error line
REPLY_ROWS = [
    ("reply of 100 MB", (reply('{"code":"0","data":{"getConfig":{"env":"' + "x" * (1 << 20)), 100),
     CONFIG_FAILED + r"Response body exceeds the limit of \d+ bytes"),
    ("reply: wrong type of code", reply('{"code":{"0":0},"data":{"getConfig":{"env":"e"}}}'),
     r'\{\s*"0": 0\s*\}, URL:http://127\.0\.0\.1:\d+/graphql\?e=dev, response'),
    ("reply: wrong type of errors", reply('{"code":"5","errors":"none"}'), CONFIG_FAILED),
    ("reply: NaN", reply('{"code":"0","data":{"getConfig":{"env":NaN}}}'), CONFIG_FAILED + "Unreadable reply: "),
    ("reply: huge number as code", reply('{"code":1e999,"errors":[{"message":-1e999}]}'), CONFIG_FAILED),
    ("reply: deep nesting", reply('{"code":"0","data":' + "[" * DEEP + "]" * DEEP + "}"),
     CONFIG_FAILED + "Unreadable reply: nested deeper than 512 levels"),
    ("reply: invalid UTF-8", b'{"code":"0","data":{"getConfig":{"env":"\xff\xfe\xc3"}}}',
     CONFIG_FAILED + "Unreadable reply: .*UTF-8"),
    ("reply: truncated", reply('{"code":"0","data":{"getConfig":{"env":"e"'), CONFIG_FAILED + "Unreadable reply: "),
]


def run_reply_row(work, name, body, error):
    body, repeat = body if isinstance(body, tuple) else (body, 1)
    row = re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")
    base = os.path.join(work, row)
    content, data = os.path.join(base, "content"), os.path.join(base, "data")
    shutil.copytree(CONTENT, content)
    os.makedirs(data)
    for f, b in SEEDED.items():
        open(os.path.join(data, f), "wb").write(b)
    before = snapshot(base)
    entry = {"status": 200, "bodyBase64": base64.b64encode(body).decode(), "repeat": repeat}
    with platform_double.Double({"operations": {"getConfig": entry}}) as double:
        platform_double.point_settings(os.path.join(content, "settings.json"), double.base)
        before["content/settings.json"] = open(os.path.join(content, "settings.json"), "rb").read()
        log = os.path.join(base, "run.log")
        # Real time: the reply takes real time to come.
        proc = subprocess.run([STORE, "--headless", "--seconds", "4", "--content-dir", content, "--data-dir", data,
                               "--log", log], capture_output=True, timeout=90)
    # The store front ends without a closing line: its exit status says a clean end.
    faults = run_faults(proc, log, error, end=None)
    after = snapshot(base)
    faults += seeded_faults(after)
    faults += [f"unexpected file {f}" for f in sorted(set(after) - set(before)) if f not in ("run.log", LOCK)]
    return faults


def main():
    if not os.access(PLAYER, os.X_OK):
        print(f"FAIL: {PLAYER} is not built", file=sys.stderr)
        return 1
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        outside = set(os.listdir(os.path.dirname(work)))
        rows = [(r[0], lambda r=r: run_row(work, *r)) for r in ROWS]
        if platform_double.available() or os.environ.get("CI"):
            rows += [(r[0], lambda r=r: run_reply_row(work, *r)) for r in REPLY_ROWS]
        else:
            print("skipped the reply rows: node or tests/platform/node_modules missing")
        for name, run in rows:
            faults = run()
            for f in faults:
                print(f"FAIL: {name}: {f}", file=sys.stderr)
            failed += bool(faults)
        new_outside = {n for n in set(os.listdir(os.path.dirname(work))) - outside if "escape" in n}
        if new_outside:
            print(f"FAIL: files outside the work folder: {sorted(new_outside)}", file=sys.stderr)
            failed += 1
    print("ok" if not failed else f"{failed} of {len(rows)} rows failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
