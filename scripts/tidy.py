#!/usr/bin/env python3
"""Runs clang-tidy with the repository's .clang-tidy over the C++ files of src/ and tools/.

    python3 scripts/tidy.py              the files changed against the main branch
    python3 scripts/tidy.py --all        every file
    python3 scripts/tidy.py FILE...      the files named

Changed means changed in the working tree or in a commit since the branch left main
($QUENZA_TIDY_BASE names another base); a changed header brings the source file of its
name. Reads build/compile_commands.json (or $QUENZA_BUILD_DIR's): the unity build
compiles batches of files, so each file takes the flags of the batch that holds it,
without the precompiled header and the options only GCC knows. Fails when clang-tidy
reports anything.
"""

import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ("src", "tools")
# GCC's options that clang does not take, and the precompiled header, which only GCC reads.
DROPPED = {"-fcoroutines", "-Winvalid-pch"}


def git(*args):
    return subprocess.run(["git", *args], cwd=ROOT, check=True, capture_output=True, text=True).stdout


def base_commit():
    named = os.environ.get("QUENZA_TIDY_BASE")
    for candidate in ([named] if named else ["main", "origin/main"]):
        try:
            return git("merge-base", "HEAD", candidate).strip()
        except subprocess.CalledProcessError:
            continue
    return None


def changed_files():
    base = base_commit()
    if base is None:
        print("tidy: no main branch to compare with; checking every file")
        return all_files()
    names = set(git("diff", "--name-only", base, "--", *FOLDERS).split())
    names |= set(git("ls-files", "--others", "--exclude-standard", "--", *FOLDERS).split())
    files = set()
    for name in names:
        path = ROOT / name
        if path.suffix == ".h":
            path = path.with_suffix(".cpp")
        if path.suffix == ".cpp" and path.exists():
            files.add(path)
    return sorted(files)


def all_files():
    return sorted(ROOT / name for name in git("ls-files", "--", *(f"{f}/*.cpp" for f in FOLDERS)).split())


def compile_flags(build_dir):
    """The flags of each source file, from its own entry or from its unity batch's."""
    flags = {}
    include = re.compile(r'^#include "(.+\.cpp)"', re.MULTILINE)
    for entry in json.loads((build_dir / "compile_commands.json").read_text()):
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        source = Path(entry["file"])
        kept = []
        skip = False
        for argument in arguments[1:]:
            if skip:
                skip = False
                continue
            if argument in ("-o", "-c", "-include"):
                skip = True
                continue
            if argument in DROPPED or Path(argument) == source:
                continue
            kept.append(argument)
        folder = Path(entry["directory"])
        if "Unity" in source.parts and source.suffix == ".cxx":
            for held in include.findall(source.read_text()):
                flags[(folder / held).resolve()] = (folder, kept)
        else:
            flags[source.resolve()] = (folder, kept)
    return flags


def main():
    build_dir = ROOT / os.environ.get("QUENZA_BUILD_DIR", "build")
    tidy = os.environ.get("CLANG_TIDY", "clang-tidy")
    args = sys.argv[1:]
    if args == ["--all"]:
        files = all_files()
    elif args:
        files = [Path(a).resolve() for a in args]
    else:
        files = changed_files()
    if not (build_dir / "compile_commands.json").exists():
        print(f"tidy: {build_dir}/compile_commands.json is missing (bash scripts/build.sh writes it)", file=sys.stderr)
        return 2
    flags = compile_flags(build_dir)
    # Files the build does not compile here (the Windows layer) have no flags to check with.
    checked = [f for f in files if f in flags]
    if not checked:
        print("tidy: nothing to check")
        return 0
    jobs = int(subprocess.run(["bash", "scripts/jobs.sh"], cwd=ROOT, capture_output=True, text=True).stdout or 1)
    header_filter = "^" + re.escape(str(ROOT)) + "/(src|tools)/"

    def run(path):
        folder, arguments = flags[path]
        result = subprocess.run([tidy, "--quiet", "--header-filter=" + header_filter, str(path), "--", *arguments],
                                cwd=folder, capture_output=True, text=True)
        report = "\n".join(line for line in result.stdout.splitlines() if line.strip())
        return path, result.returncode, report

    failed = 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, code, report in pool.map(run, checked):
            if code != 0 or report:
                failed += 1
                print(f"{path.relative_to(ROOT)}:\n{report}\n")
    print(f"tidy: {len(checked)} files checked, {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
