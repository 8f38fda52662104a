#!/usr/bin/env python3
"""Secrets never in clear: the steps below run the real programs on one data folder, each with its
console captured and a --log copy; afterwards no secret may appear in clear (nor JSON-escaped,
URL-encoded or base64-encoded) in any file of the data folder, any console output or log copy.

A step is a function step(ctx) appended to STEPS; ctx.run(name, argv) runs a program on the data
folder with --log and keeps its console output. Secrets a step makes known go in SECRETS. Runs keep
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
    "paymentUrl": "https://pay.example.test/checkout/marker-8b2d",
}


class Context:
    def __init__(self, work):
        self.work = work
        self.data = os.path.join(work, "data")
        self.outputs = []  # (what, bytes)
        os.makedirs(self.data)

    def run(self, name, argv, env=None, expect_ok=True):
        log = os.path.join(self.work, name + ".log")
        proc = subprocess.run(argv + ["--data-dir", self.data, "--log", log], capture_output=True, timeout=120,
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


def signed_in_fixture(name, field="firebaseLogin"):
    """An e2e fixture whose sign-in takes SECRETS["password"] and answers with the secret tokens."""
    fixture = json.load(open(os.path.join(SOURCE, "tests/fixtures/e2e", name, "platform.json")))
    ops = fixture["operations"]
    ops[field] = [{"when": {"password": SECRETS["password"]},
                   "data": {"uuid": "u-marker", "token": SECRETS["token"], "email": SECRETS["user email"],
                            "email_verified": True, "firebase": {"refreshToken": SECRETS["refreshToken"]}}},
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


# The purchase and top-up screens are still to come: their steps join this list with them.
STEPS = [step_stored_credentials, step_play, step_app]
if platform_double.available() or os.environ.get("CI"):
    STEPS += [step_store_signin, step_player_signin_popup]
else:
    print("skipped the sign-in steps: node or tests/platform/node_modules missing")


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
        for root, _, files in os.walk(ctx.data):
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
