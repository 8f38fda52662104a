#!/usr/bin/env python3
"""Fails on an #include edge between folders that the build does not declare.

The modules and their dependencies come from the `korv_module` lines (and the INTERFACE
targets that gather modules) in the top CMakeLists.txt. A file of module A may include a
header of module B only when B is A or one of A's dependencies, direct or not. Inside a
module built from several folders, an edge between two of its folders must be listed in
INNER_EDGES below with its reason.

Usage: check_modules.py SOURCE_DIR
"""
import os
import re
import sys

# Edges between folders of one module, each with why it stays.
INNER_EDGES = {
    ("Render/GenericUtils", "Render/Utils"): "the generic helpers log through LogLog",
    ("Render/Database", "Render/Models"): "the local database stores and returns game models",
    ("Render/Models", "Render/Database"): "a game model reads its saved state from the local database",
    ("Render/App", "Render/Scenes"): "the app owns the scene flow and starts the story scene",
    ("Render/App", "Render/Apis"): "the app keeps the store configuration for its popups",
    ("Render/App", "Render/View"): "the app opens the loading view and the popups",
    ("Render/App", "Render/Components"): "app handlers drive the scene's game objects",
    ("Render/Scenes", "Render/App"): "scenes read the app's shared state and raise its messages",
    ("Render/Scenes", "Render/View"): "scenes show the loading view and popups",
    ("Render/Scenes", "Render/Components"): "scenes build their game objects",
    ("Render/Apis", "Render/App"): "the platform client reads the app's platform and settings",
    ("Render/View", "Render/App"): "views raise the app's messages",
    ("Render/View", "Render/Scenes"): "the loading view follows the scene being loaded",
    ("Render/View", "Render/Apis"): "the sign-in popup calls the platform client",
    ("Render/Components", "Render/App"): "game objects read the app's shared state",
    ("Render/Components", "Render/Scenes"): "game objects belong to the story scene and call back into it",
    ("Render/Components", "Render/View"): "game objects open popups and views",
}

MODULE_RE = re.compile(r"^\s*korv_module\((.*?)\)", re.M | re.S)
INTERFACE_RE = re.compile(r"^\s*target_link_libraries\((\w+)\s+INTERFACE\s+(.*?)\)", re.M | re.S)
INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_modules(cmake_text):
    """Returns {module: [folders]} and {target: [dependency targets]}."""
    folders, deps = {}, {}
    for m in MODULE_RE.finditer(cmake_text):
        words = m.group(1).split()
        name, rest = words[0], words[1:]
        cut = rest.index("DEPS") if "DEPS" in rest else len(rest)
        folders[name] = rest[:cut]
        deps[name] = rest[cut + 1:]
    for m in INTERFACE_RE.finditer(cmake_text):
        deps.setdefault(m.group(1), []).extend(m.group(2).split())
    return folders, deps


def closure(name, deps, seen=None):
    seen = set() if seen is None else seen
    for d in deps.get(name, []):
        if d not in seen:
            seen.add(d)
            closure(d, deps, seen)
    return seen


def folder_of(path, folders):
    """The module and folder a source-relative path belongs to (longest folder wins)."""
    best = None
    for module, dirs in folders.items():
        for d in dirs:
            if path.startswith(d + "/") and (best is None or len(d) > len(best[1])):
                best = (module, d)
    return best


def check(root):
    with open(os.path.join(root, "CMakeLists.txt")) as f:
        folders, deps = read_modules(f.read())
    reach = {m: closure(m, deps) for m in folders}
    faults = []
    for module, dirs in folders.items():
        for d in dirs:
            for base, _, files in os.walk(os.path.join(root, d)):
                for name in sorted(files):
                    if not name.endswith((".h", ".cpp")):
                        continue
                    path = os.path.relpath(os.path.join(base, name), root)
                    with open(os.path.join(root, path), errors="replace") as f:
                        text = f.read()
                    for inc in INCLUDE_RE.findall(text):
                        faults += edge_faults(path, inc, (module, d), folders, reach)
    return faults


def edge_faults(path, inc, source, folders, reach):
    target = folder_of(inc, folders)
    if target is None:
        return []  # a header of a library or of the same folder by a relative name
    (src_mod, src_dir), (dst_mod, dst_dir) = source, target
    if src_mod != dst_mod:
        if dst_mod in reach[src_mod]:
            return []
        return [f"{path}: includes {inc}: {src_mod} does not depend on {dst_mod}"]
    if src_dir == dst_dir or (src_dir, dst_dir) in INNER_EDGES:
        return []
    return [f"{path}: includes {inc}: {src_dir} -> {dst_dir} is not a declared edge inside {src_mod}"]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    faults = check(os.path.abspath(root))
    for line in faults:
        print(line)
    if faults:
        print(f"{len(faults)} undeclared include edge(s); declare the dependency or drop the include")
        return 1
    print("module graph: every include edge is declared")
    return 0


if __name__ == "__main__":
    sys.exit(main())
