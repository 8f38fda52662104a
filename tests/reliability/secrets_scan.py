#!/usr/bin/env python3
"""Secrets never in clear: the steps below run the real programs on one data folder, each with its
console captured and a --log copy; afterwards no secret may appear in clear (nor JSON-escaped,
URL-encoded or base64-encoded) in any file of the data folder, any console output or log copy.

A step is a function step(ctx) appended to STEPS; ctx.run(name, argv) runs a program on the data
folder with --log and keeps its console output; ctx.fresh_data(name) gives a step that must start
signed out a data folder of its own, scanned as well. Secrets a step makes known go in SECRETS. Runs keep
off any session keyring (the keyring path has its own test)."""
import base64, json, os, shutil, subprocess, sys, tempfile, urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import platform_double

BUILD = os.environ["KORV_BUILD_DIR"]
CONTENT = os.environ["KORV_CONTENT_DIR"]
SOURCE = os.environ["KORV_SOURCE_DIR"]
RELIABILITY_TESTS = os.environ.get("KORV_RELIABILITY_TESTS", os.path.join(BUILD, "tests/reliability/reliability_tests"))

SECRETS = {
    "token": "eyJhbGciOiJIUzI1NiJ9.marker-access-token-5f1c",
    "refreshToken": "marker-refresh-token-9a7e",
    "user": json.dumps({"uuid": "u-marker", "email": "marker-user-3c4d@example.test"}),
    "user email": "marker-user-3c4d@example.test",
    "password": "marker-Passw0rd-62e1",
    "paymentUrl": "https://pay.example.test/checkout/marker-8b2d",  # the top-up step puts the page it opened here
}


class Context:
    def __init__(self, work):
        self.work = work
        self.data = os.path.join(work, "data")
        self.datas = [self.data]
        self.outputs = []  # (what, bytes)
        os.makedirs(self.data)

    def fresh_data(self, name):
        self.datas.append(os.path.join(self.work, name))
        os.makedirs(self.datas[-1])
        return self.datas[-1]

    def run(self, name, argv, env=None, expect_ok=True, data=None):
        log = os.path.join(self.work, name + ".log")
        proc = subprocess.run(argv + ["--data-dir", data or self.data, "--log", log], capture_output=True, timeout=120,
                              env={**os.environ, "DBUS_SESSION_BUS_ADDRESS": "", **(env or {})})
        self.outputs.append((name + " console", proc.stdout + proc.stderr))
        if os.path.exists(log):
            self.outputs.append((name + " --log", open(log, "rb").read()))
        if expect_ok and proc.returncode != 0:
            raise RuntimeError(f"{name}: exit {proc.returncode}: {proc.stderr.decode(errors='replace')[-400:]}")
        return proc


def content_with_story(ctx):
    content = os.path.join(ctx.work, "content")
    if not os.path.exists(content):
        shutil.copytree(CONTENT, content)
        shutil.copy(os.path.join(SOURCE, "tests/fixtures/e2e/player/settings.json"), os.path.join(content, "settings.json"))
        import zipfile
        with zipfile.ZipFile(os.path.join(content, "android.ab"), "w") as z:
            z.write(os.path.join(SOURCE, "tests/fixtures/e2e/player/auto-game.json"), "Assets/AssetBundleResources/game.json")
    return content


def step_stored_credentials(ctx):
    # The credential store written the way the app writes it, holding the signed-in values.
    ctx.run("store credentials", [RELIABILITY_TESTS, "--gtest_filter=SecretsSeed.*"],
            env={"KORV_SECRETS_SEED_DIR": ctx.data, "KORV_SECRETS_SEED": json.dumps(
                {k: SECRETS[k] for k in ("token", "refreshToken", "user")})})
    ctx.outputs = [o for o in ctx.outputs if not o[0].startswith("store credentials")]  # a test runner, not the app


def step_play(ctx):
    content = content_with_story(ctx)
    ctx.run("play", [os.path.join(BUILD, "korvanta-player"), "--headless", "--fixed-step", "33", "--seconds", "4",
                     "--content-dir", content])


def step_app(ctx):
    ctx.run("app", [os.path.join(BUILD, "korvanta"), "--headless", "--fixed-step", "33", "--seconds", "2",
                    "--content-dir", content_with_story(ctx)])


def signed_in_fixture(name, field="firebaseLogin", values=None):
    """An e2e fixture (its @NAME@ placeholders filled from VALUES) whose sign-in takes SECRETS["password"]
    and answers, as its own first answer otherwise does, with the secret tokens."""
    text = open(os.path.join(SOURCE, "tests/fixtures/e2e", name, "platform.json")).read()
    for key, value in (values or {}).items():
        text = text.replace("@" + key + "@", value)
    fixture = json.loads(text)
    ops = fixture["operations"]
    first = ops[field][0] if isinstance(ops[field], list) else ops[field]
    ops[field] = [{"when": {"password": SECRETS["password"]},
                   "data": {**first["data"], "uuid": first["data"].get("uuid", "u-marker"), "token": SECRETS["token"],
                            "email": SECRETS["user email"], "email_verified": True,
                            "firebase": {"refreshToken": SECRETS["refreshToken"]}}},
                  {"error": "INVALID_PASSWORD"}]
    return fixture


def script(ctx, name, steps):
    path = os.path.join(ctx.work, name + ".jsonl")
    with open(path, "w") as f:
        for at, step in steps:
            f.write(json.dumps({"at": at, **step}) + "\n")
    return path


def typed(at, target, text):
    return [(at, {"do": "click", "target": target}), (at + 400, {"do": "type", "text": text})]


def step_store_signin(ctx):
    # The store front's sign-in screen against the double (real time: replies take real time).
    content = os.path.join(ctx.work, "store-content")
    shutil.copytree(CONTENT, content)
    with platform_double.Double(signed_in_fixture("store_signin")) as double:
        platform_double.point_settings(os.path.join(content, "settings.json"), double.base)
        # The typed address shows in the "Login Success" line; the stored user's address must not.
        steps = typed(2500, "InputField_Account", "reader@example.org") + \
            typed(3300, "InputField_Password", SECRETS["password"]) + [(4100, {"do": "click", "target": "Button_Login"})]
        ctx.run("store sign-in", [os.path.join(BUILD, "korvanta"), "--headless", "--seconds", "7", "--content-dir", content,
                                  "--script", script(ctx, "store-signin", steps)])
        if not double.authorised(SECRETS["token"]):
            raise RuntimeError("store sign-in: no signed-in request reached the double")


def step_player_signin_popup(ctx):
    # The player's sign-in popup (shown for the env row's language) against the double.
    content = os.path.join(ctx.work, "popup-content")
    shutil.copytree(CONTENT, content)
    fixtures = os.path.join(SOURCE, "tests/fixtures/e2e/signin")
    import zipfile
    with zipfile.ZipFile(os.path.join(content, "android.ab"), "w") as z:
        z.write(os.path.join(fixtures, "game.json"), "Assets/AssetBundleResources/game.json")
    with open(os.path.join(ctx.data, "e2e-signin-sys"), "wb") as f:
        f.write(b'\xef\xbb\xbf{"env": [{"id": 1, "language": "en", "selectLanguage": "en"}]}')
    with platform_double.Double(signed_in_fixture("signin")) as double:
        platform_double.point_settings(os.path.join(content, "settings.json"), double.base)
        steps = typed(2500, "Username", "reader@example.org") + typed(3300, "Password", SECRETS["password"]) + \
            [(4100, {"do": "click", "target": "SignInButton"})]
        ctx.run("player sign-in", [os.path.join(BUILD, "korvanta-player"), "--headless", "--seconds", "7",
                                   "--content-dir", content, "--script", script(ctx, "player-signin", steps)])
        if not double.authorised(SECRETS["token"]):
            raise RuntimeError("player sign-in: no signed-in request reached the double")


def store_content(ctx, name, base):
    content = os.path.join(ctx.work, name)
    shutil.copytree(CONTENT, content)
    platform_double.point_settings(os.path.join(content, "settings.json"), base)
    return content


def store_signin(at=2500):
    return typed(at, "InputField_Account", "reader@example.org") + \
        typed(at + 800, "InputField_Password", SECRETS["password"]) + [(at + 1600, {"do": "click", "target": "Button_Login"})]


def story_bundle(ctx, fixtures, name):
    """A content-network folder NAME holding bundles/7.ab, the game bundle of FIXTURES/story.json."""
    import zipfile
    static = os.path.join(ctx.work, name)
    os.makedirs(os.path.join(static, "bundles"))
    bundle = os.path.join(static, "bundles/7.ab")
    with zipfile.ZipFile(bundle, "w") as z:
        z.write(os.path.join(fixtures, "story.json"), "Assets/AssetBundleResources/game.json")
    return static, bundle


def step_store_purchase_and_play(ctx):
    # Sign in, buy a game from its store page, download its bundle from the content network and play it
    # until its story exits (real time, as tests/e2e/store_roundtrip.sh).
    import zlib
    fixtures = os.path.join(SOURCE, "tests/fixtures/e2e/store_roundtrip")
    static, bundle = story_bundle(ctx, fixtures, "static")
    shutil.copy(os.path.join(fixtures, "cdn-game.json"), os.path.join(static, "game.json"))
    port = platform_double.free_port()
    base = "http://127.0.0.1:%d" % port
    fixture = signed_in_fixture("store_roundtrip", values={"BASE": base, "CRC": str(zlib.crc32(open(bundle, "rb").read()))})
    playing = os.path.join(ctx.work, "purchase-playing.json")
    data = ctx.fresh_data("purchase-data")
    with platform_double.Double(fixture, static=static, port=port) as double:
        steps = store_signin() + [(7500, {"do": "click", "target": "Carousel:7"}),
                                  (9100, {"do": "click", "target": "HUD_BuyBtn"}), (9600, {"do": "click", "target": "BuyBtn"}),
                                  (10600, {"do": "click", "target": "InfoPopup"}), (11100, {"do": "click", "target": "DownloadBtn"}),
                                  (13100, {"do": "click", "target": "PlayBtn"}), (15500, {"do": "dump", "file": playing})]
        ctx.run("store purchase", [os.path.join(BUILD, "korvanta"), "--headless", "--seconds", "18",
                                   "--content-dir", store_content(ctx, "purchase-content", base),
                                   "--script", script(ctx, "store-purchase", steps)], data=data)
        if not double.authorised(SECRETS["token"], "addCartCheckout"):
            raise RuntimeError("store purchase: no purchase signed in with the token reached the double: "
                               + " | ".join(r["body"].get("operationName") or r["body"].get("query", "")[:40].replace("\n", " ")
                                          for r in double.requests() if isinstance(r.get("body"), dict)))
    landed = os.path.join(data, "AssetBundles/7.ab")
    if not os.path.exists(landed) or open(landed, "rb").read() != open(bundle, "rb").read():
        raise RuntimeError("store purchase: the bought bundle did not land in the data folder")
    if not os.path.exists(playing) or "Round trip line" not in open(playing, encoding="utf-8").read():
        raise RuntimeError("store purchase: the bought story did not play")


def step_store_cart(ctx):
    # Sign in, put a game in the cart from its search card, buy the cart and install the game from the
    # collection (real time, as tests/e2e/store_cart.sh).
    import zlib
    fixtures = os.path.join(SOURCE, "tests/fixtures/e2e/store_cart")
    static, bundle = story_bundle(ctx, fixtures, "cart-static")
    port = platform_double.free_port()
    base = "http://127.0.0.1:%d" % port
    store = json.dumps(json.load(open(os.path.join(fixtures, "store.json"))))
    fixture = signed_in_fixture("store_cart", values={"STORE": store, "BASE": base,
                                                      "CRC": str(zlib.crc32(open(bundle, "rb").read()))})
    data = ctx.fresh_data("cart-data")
    with platform_double.Double(fixture, static=static, port=port) as double:
        steps = store_signin() + [(7000, {"do": "click", "target": "Tab_Search"}),
                                  (7500, {"do": "click", "target": "Button_Search"}),
                                  (9100, {"do": "click", "target": "Btn_Cart"}), (10100, {"do": "click", "target": "Btn_GotoCart"}),
                                  (11600, {"do": "click", "target": "Toggle"}), (12100, {"do": "click", "target": "Button_Purchase"}),
                                  (13600, {"do": "click", "target": "Tab_Bought"}), (15100, {"do": "click", "target": "Btn_Save"})]
        ctx.run("store cart", [os.path.join(BUILD, "korvanta"), "--headless", "--seconds", "17",
                               "--content-dir", store_content(ctx, "cart-content", base),
                               "--script", script(ctx, "store-cart", steps)], data=data)
        if not double.authorised(SECRETS["token"], "addCartCheckout"):
            raise RuntimeError("store cart: no checkout signed in with the token reached the double")
    landed = os.path.join(data, "AssetBundles/7.ab")
    if not os.path.exists(landed) or open(landed, "rb").read() != open(bundle, "rb").read():
        raise RuntimeError("store cart: the installed bundle did not land in the data folder")


def step_store_topup(ctx):
    # Sign in and top up from the profile tab: the payment page's address (the one place it may go) is
    # kept by the web view recorder outside the data folder and out of the scanned outputs. The page's
    # host is public configuration; its address with the data (the token inside) is the secret.
    fixture = signed_in_fixture("store_topup")
    pay = fixture["operations"]["getConfig"]["data"]["pay"]["baseUrl"]
    recorder = os.path.join(ctx.work, "webview-urls.txt")
    with platform_double.Double(fixture) as double:
        steps = store_signin() + [(6000, {"do": "click", "target": "Tab_Profile"}),
                                  (6800, {"do": "click", "target": "Button_AddCredit"}),
                                  (7800, {"do": "click", "target": "AddCreditBtn(Clone)"}),
                                  (8600, {"do": "click", "target": "PaymentMethodBtn(Clone)"})]
        ctx.run("store top-up", [os.path.join(BUILD, "korvanta"), "--headless", "--seconds", "12",
                                 "--content-dir", store_content(ctx, "topup-content", double.base),
                                 "--script", script(ctx, "store-topup", steps), "--webview-log", recorder],
                data=ctx.fresh_data("topup-data"))
        if not double.authorised(SECRETS["token"], "preRechargeAccount"):
            raise RuntimeError("store top-up: no top-up signed in with the token reached the double")
    urls = open(recorder).read().splitlines() if os.path.exists(recorder) else []
    if len(urls) != 1 or not urls[0].startswith(pay + "?data="):
        raise RuntimeError(f"store top-up: the web view recorded {urls!r}, not one payment page")
    data = urllib.parse.unquote(urls[0].split("?data=", 1)[1])
    if json.loads(base64.b64decode(data)).get("credential") != {"token": SECRETS["token"]}:
        raise RuntimeError("store top-up: the payment page data does not carry the token")
    SECRETS["paymentUrl"], SECRETS["payment page data"] = urls[0], data


STEPS = [step_stored_credentials, step_play, step_app]
if platform_double.available() or os.environ.get("CI"):
    STEPS += [step_store_signin, step_player_signin_popup, step_store_purchase_and_play, step_store_cart,
              step_store_topup]
else:
    print("skipped the steps against the double: node or tests/platform/node_modules missing")


def forms(secret):
    raw = secret.encode()
    yield "in clear", raw
    yield "JSON-escaped", json.dumps(secret)[1:-1].encode()
    yield "URL-encoded", urllib.parse.quote(secret, safe="").encode()
    yield "base64", base64.b64encode(raw).rstrip(b"=")


def main():
    with tempfile.TemporaryDirectory() as work:
        ctx = Context(work)
        for step in STEPS:
            step(ctx)
        places = list(ctx.outputs)
        for root, _, files in (w for d in ctx.datas for w in os.walk(d)):
            for f in files:
                p = os.path.join(root, f)
                places.append((os.path.relpath(p, work), open(p, "rb").read()))
        found = [f"{key} {how} in {where}" for where, blob in places for key, secret in SECRETS.items()
                 for how, form in forms(secret) if len(form) >= 8 and form in blob]
        if not any(where == os.path.join("data", "credentials.enc") for where, _ in places):
            found.append("the credential store was not written")
    for f in found:
        print("FAIL:", f, file=sys.stderr)
    print("ok" if not found else f"{len(found)} leaks")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
