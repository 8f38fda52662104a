#!/usr/bin/env python3
"""Lays out the sample store's content network in OUT for the platform double (server.js --static):
the game bundles zipped from the story folders under stories/ (the demo story is the build's
android.ab, zipped by the build from content/demo), each edition's game.json beside it, the covers,
screenshots and avatar (the demo story's own pictures) and the country list.

    make_static.py OUT BUILD_CONTENT_DIR
"""
import json
import os
import shutil
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
GAME_JSON = "Assets/AssetBundleResources/game.json"


def zip_folder(folder, out):
    # Fixed times and order: the same bytes on every run.
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(root, name)
                info = zipfile.ZipInfo(os.path.relpath(path, folder).replace(os.sep, "/"), (2020, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as f:
                    z.writestr(info, f.read())


def main(out, content):
    catalogue = json.load(open(os.path.join(HERE, "catalogue.json"), encoding="utf-8"))
    pictures = os.path.join(content, "demo", "Assets", "AssetBundleResources", "img")
    if not os.path.isdir(pictures):
        pictures = os.path.join(HERE, "..", "..", "..", "content", "demo", "Assets", "AssetBundleResources", "img")
    art = ["bg-title.png", "bg-dusk.png", "bg-forest.png", "bg-night.png", "panel.png", "menu.png"]
    os.makedirs(os.path.join(out, "static", "json"), exist_ok=True)
    for i, store in enumerate(catalogue["stores"]):
        games = os.path.join(out, "games", str(store["id"]))
        os.makedirs(games, exist_ok=True)
        bundle = os.path.join(games, "official.ab")
        if store["bundle"] == "demo":
            shutil.copyfile(os.path.join(content, "android.ab"), bundle)
        else:
            zip_folder(os.path.join(HERE, "stories", store["bundle"]), bundle)
        editions = ["official"] + (["trial"] if store.get("trial") else [])
        if store.get("trial"):
            shutil.copyfile(bundle, os.path.join(games, "trial.ab"))
        with zipfile.ZipFile(bundle) as z:
            game = z.read(GAME_JSON)
        for edition in editions:
            os.makedirs(os.path.join(games, edition), exist_ok=True)
            open(os.path.join(games, edition, "game.json"), "wb").write(game)
        for k, path in enumerate([store["cover"]] + store.get("screenshots", [])):
            target = os.path.join(out, path.lstrip("/"))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(pictures, art[(i + k) % len(art)]), target)
    shutil.copyfile(os.path.join(pictures, "mara.png"), os.path.join(out, "static", "avatar.png"))
    countries = [{"name": "Taiwan", "nativeName": "臺灣", "alpha2Code": "TW"},
                 {"name": "Japan", "nativeName": "日本", "alpha2Code": "JP"}]
    with open(os.path.join(out, "static", "json", "restcountries.v2.all.json"), "w", encoding="utf-8") as f:
        json.dump(countries, f, ensure_ascii=False)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
