"""Reading the object-tree dumps the programs write (the `dump` script command)."""
import json
import os


def load(work, name):
    return json.load(open(os.path.join(work, name)))


def objects(doc):
    """Every object of the active scenes by its path ("Scene/Root/Child")."""
    out = {}

    def walk(o, p):
        p = p + "/" + o["name"] if p else o["name"]
        out[p] = o
        for c in o.get("children", []):
            walk(c, p)

    for s in doc["scenes"]:
        if s["active"]:
            for r in s["objects"]:
                walk(r, s["name"])
    return out


def visible(doc, suffix):
    """The paths of the visible objects whose path ends with `suffix`."""
    return [p for p, o in objects(doc).items() if p.endswith(suffix) and o["visible"]]
