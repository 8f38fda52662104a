#!/usr/bin/env python3
"""Secrets never in clear: the steps below run the real programs on one data folder, each with its
console captured and a --log copy; afterwards no secret may appear in clear (nor JSON-escaped,
URL-encoded or base64-encoded) in any file of the data folder, any console output or log copy.

A step is a function step(ctx) appended to STEPS; ctx.run(name, argv) runs a program on the data
folder with --log and keeps its console output. Secrets a step makes known go in SECRETS. Runs keep
off any session keyring (the keyring path has its own test)."""
import base64, json, os, shutil, subprocess, sys, tempfile, urllib.parse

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


STEPS = [step_stored_credentials, step_play, step_app]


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
