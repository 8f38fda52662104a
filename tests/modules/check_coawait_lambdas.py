#!/usr/bin/env python3
"""Fails on a lambda written inside a co_await expression.

GCC 12 destroys a closure temporary of a co_await expression twice (its captures too: a captured
Ref or shared_ptr loses a count, and its control block is freed while still in use). Name the lambda
before the co_await and pass the named object instead.

Usage: check_coawait_lambdas.py SOURCE_DIR
"""
import os
import re
import sys

FOLDERS = ("Engine", "Render", "Tessaval", "Host", "AppScripts", "apps", "tests", "benchmarks")
LAMBDA = re.compile(r"\[[^\[\]]*\]\s*(\([^()]*\))?\s*(mutable\s*)?(->\s*[\w:<>,\s]+?)?\s*\{")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def expressions(text):
    """Each co_await operand up to the ';' that ends its statement, with its line."""
    for m in re.finditer(r"\bco_await\b", text):
        depth, j = 0, m.end()
        while j < len(text) and not (text[j] == ";" and depth <= 0):
            depth += (text[j] in "([{") - (text[j] in ")]}")
            j += 1
        yield text.count("\n", 0, m.start()) + 1, text[m.end():j]


def main(root):
    found = []
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                text = COMMENT.sub(lambda c: re.sub(r"[^\n]", " ", c.group()), open(path, errors="replace").read())
                for line, expr in expressions(text):
                    if LAMBDA.search(expr):
                        found.append(f"{os.path.relpath(path, root)}:{line}: a lambda inside a co_await expression")
    print("\n".join(found) or "no lambda inside a co_await expression")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
