"""The platform test double (tests/platform/server.js) for the reliability scripts: started on a
free loopback port with a fixture, stopped on leaving the `with` block; settings whose endpoints
all reach it."""
import json, os, shutil, socket, subprocess, tempfile, time

SOURCE = os.environ["KORV_SOURCE_DIR"]
PLATFORM_DIR = os.path.join(SOURCE, "tests/platform")


def available():
    return shutil.which("node") is not None and os.path.isdir(os.path.join(PLATFORM_DIR, "node_modules/graphql-http"))


def free_port():
    """A loopback port free now, for fixtures that must name the double's address before it starts."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Double:
    def __init__(self, fixture, static=None, port=0):
        self.fixture = fixture
        self.static = static
        self.port = port

    def __enter__(self):
        self.dir = tempfile.mkdtemp()
        path = os.path.join(self.dir, "fixture.json")
        with open(path, "w") as f:
            json.dump(self.fixture, f)
        out = open(os.path.join(self.dir, "double.out"), "w+")
        self.log = os.path.join(self.dir, "requests.jsonl")
        argv = ["node", os.path.join(PLATFORM_DIR, "server.js"), "--port", str(self.port), "--fixture", path, "--log", self.log]
        if self.static:
            argv += ["--static", self.static]
        self.proc = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT)
        for _ in range(150):
            out.seek(0)
            text = out.read()
            if "listening on " in text:
                self.base = text.split("listening on ", 1)[1].split()[0]
                return self
            if self.proc.poll() is not None:
                break
            time.sleep(0.1)
        self.__exit__(None, None, None)
        raise RuntimeError("the double did not start: " + text[-400:])

    def requests(self):
        """The requests so far, as the double logged them."""
        if not os.path.exists(self.log):
            return []
        return [json.loads(line) for line in open(self.log) if line.strip()]

    def asking(self, field):
        """The GraphQL requests so far whose query asks for FIELD."""
        return [r for r in self.requests() if isinstance(r.get("body"), dict) and field + "(" in r["body"].get("query", "")]

    def authorised(self, token, field=None):
        """Whether some request (asking for FIELD, when given) carried "Authorization: Bearer <token>"."""
        return any(k.lower() == "authorization" and v == "Bearer " + token
                   for r in (self.asking(field) if field else self.requests()) for k, v in r["headers"])

    def __exit__(self, *exc):
        self.proc.kill()
        self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def point_settings(settings_path, base):
    """Points the player's ("Apis") and the store front's ("MobileRequest") endpoints at the double."""
    s = json.load(open(settings_path, encoding="utf-8-sig"))
    s.setdefault("RenderScene", {})["platform"] = "android"
    s["Apis"] = {"defaultGraphqlUrl": base + "/graphql?e=default",
                 "urls": [base + "/graphql?e=%d" % i for i in range(1, 6)], "retryBound": 1, "clientTag": "test"}
    s["MobileRequest"] = {"developmentGraphqlUrl": base + "/graphql?e=dev", "developmentWebDomain": "dev.korvanta.example",
                          "productionWebDomain": "korvanta.example", "contentNetworkUrl": base}
    json.dump(s, open(settings_path, "w"))
