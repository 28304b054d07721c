#!/usr/bin/env python3
"""Compiles every source file of a configured build with -fsyntax-only (the build's own flags,
so with clang and libc++ under the Android stand-in), three at a time; lists the files that fail."""
import concurrent.futures
import json
import shlex
import subprocess
import sys


def syntax_command(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        out.append(a)
    # A compiler launcher (ccache) goes first when set; the compiler follows it.
    if out and out[0].endswith("ccache"):
        out = out[1:]
    return out + ["-fsyntax-only"]


def main(db_path):
    entries = json.load(open(db_path, encoding="utf-8"))
    if not entries:
        sys.exit(f"{db_path}: no source files")

    def run(entry):
        r = subprocess.run(syntax_command(entry), cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], r.returncode, r.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for file, code, err in pool.map(run, entries):
            if code != 0:
                failed.append(file)
                print(err, file=sys.stderr)
    print(f"libc++ syntax check: {len(entries) - len(failed)} of {len(entries)} files compile")
    for f in failed:
        print(f"  fails: {f}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: libcxx_syntax.py compile_commands.json")
    sys.exit(main(sys.argv[1]))
