#!/usr/bin/env python3
"""Runs the shell examples of the README and of docs/, so that no document shows a command that no
longer works.

An example is a fenced block whose info string is `sh example`:

    ```sh example
    bladewood --headless --autoplay=perfect --runs 1 --data-dir "$SCRATCH/save"
    ```

Each block runs on its own in `bash -euo pipefail`, from the source tree, with the built program's
folder first on the PATH (so a block says `bladewood`, as an installed game is called) and `SCRATCH`
naming a fresh empty folder that is removed afterwards. A block fails when any of its commands fails
or when it runs for longer than the time limit. Finding no example at all is a failure too: a runner
that checks nothing must not pass.
"""
import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```sh example\s*$")
TIME_LIMIT_S = 300


def examples(path):
    """Yields (line number, text) of each example block of a Markdown file."""
    lines = path.read_text(encoding="utf-8").split("\n")
    i = 0
    while i < len(lines):
        if FENCE.match(lines[i]):
            start = i + 1
            j = start
            while j < len(lines) and not lines[j].startswith("```"):
                j += 1
            if j == len(lines):
                raise SystemExit(f"{path}:{start}: an example block is never closed")
            yield start + 1, "\n".join(lines[start:j]) + "\n"  # the first command's line, from 1
            i = j
        i += 1


def documents(root):
    yield root / "README.md"
    yield from sorted((root / "docs").glob("*.md"))


def run(root, bin_dir, path, line, text):
    with tempfile.TemporaryDirectory(prefix="bladewood-example-") as scratch:
        env = dict(os.environ, SCRATCH=scratch, PATH=f"{bin_dir}{os.pathsep}{os.environ.get('PATH', '')}")
        try:
            done = subprocess.run(["bash", "-euo", "pipefail", "-c", text], cwd=root, env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                  timeout=TIME_LIMIT_S)
            failed = done.returncode != 0
            output = done.stdout
            reason = f"exit code {done.returncode}"
        except subprocess.TimeoutExpired as expired:
            failed = True
            output = expired.stdout or ""
            if isinstance(output, bytes):
                output = output.decode(errors="replace")
            reason = f"still running after {TIME_LIMIT_S} s"
    where = f"{path.relative_to(root)}:{line}"
    if failed:
        print(f"FAILED {where} ({reason})\n--- the example\n{text}--- its output\n{output}", flush=True)
    else:
        print(f"ok     {where}", flush=True)
    return not failed


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", type=pathlib.Path, required=True, help="the source tree")
    parser.add_argument("--bin", type=pathlib.Path, required=True, help="the folder of the built program")
    args = parser.parse_args(argv)
    root = args.root.resolve()
    found = [(path, line, text) for path in documents(root) if path.exists() for line, text in examples(path)]
    if not found:
        print("no example block (```sh example) found in README.md or docs/*.md")
        return 1
    results = [run(root, args.bin.resolve(), path, line, text) for path, line, text in found]
    print(f"{results.count(True)} of {len(results)} examples ran")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
