#!/usr/bin/env python3
"""Fails when a capturing lambda is written inside a co_await expression.

GCC 12 destroys such a lambda (or the std::function made from it) twice once the coroutine resumes:
its captures are released twice, which has corrupted the heap more than once. Name the lambda in a
local variable first and hand the variable over.

Usage: co_await_lambdas.py FOLDER...
"""
import pathlib
import re
import sys

AWAIT = re.compile(r"\bco_await\b")
OPENERS, CLOSERS = "([{", ")]}"


def strip_comments_and_strings(text):
    # Keeps line breaks, so reported line numbers stay right.
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def expression_end(text, start):
    """Index where the co_await expression starting at `start` ends."""
    depth = 0
    for i in range(start, len(text)):
        c = text[i]
        if c in OPENERS:
            depth += 1
        elif c in CLOSERS:
            if depth == 0:
                return i
            depth -= 1
        elif c in ";," and depth == 0:
            return i
    return len(text)


def capturing_lambdas(expression):
    for m in re.finditer(r"\[([^\[\]]*)\]\s*(?:\(|\{|mutable|->)", expression):
        before = expression[: m.start()].rstrip()
        if before and (before[-1].isalnum() or before[-1] in "_)]"):
            continue  # a subscript, not a lambda
        if m.group(1).strip():
            yield m.start()


def breaches(path):
    text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
    for m in AWAIT.finditer(text):
        end = expression_end(text, m.end())
        for offset in capturing_lambdas(text[m.end():end]):
            yield text.count("\n", 0, m.end() + offset) + 1


def main(folders):
    found = []
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                found += [f"{path}:{line}: a capturing lambda inside co_await; name it first" for line in breaches(path)]
    print("\n".join(found) if found else f"No capturing lambda inside co_await in {' '.join(folders)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
