"""Runs clang-tidy, with the checks of .clang-tidy, over the project's own sources in parallel.

   tidy.py BUILD [FILE...]  the files named, or every source file of the project that BUILD compiles

BUILD is a build folder of g++ whose generated sources exist. Its compile commands are handed to clang-tidy without
-Werror and g++'s own warning options, and with the prefix headers as plain text, since clang cannot read g++'s
precompiled form. A finding of a check fails the run. Clang 14 cannot parse some of what g++ 12 takes (the
algorithms of std::ranges, captured structured bindings); those errors are counted but fail nothing, and the checks
still see the rest of such a file.
"""

import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

DROPPED = {"-Werror", "-Winvalid-pch"}
GCC_ONLY = {"restrict", "maybe-uninitialized", "stringop-overflow", "stringop-overread", "tsan"}
FINDING = re.compile(r"^(\S+:\d+:\d+): (?:warning|error): .*\[(?!clang-diagnostic)[\w.-]+(,-warnings-as-errors)?\]$")
PARSE_ERROR = re.compile(r"^\S+:\d+:\d+: error: .*\[clang-diagnostic-error\]$")


def clang_command(command, prefixes):
    kept = []
    for word in command.split():
        if word in DROPPED or (word.startswith("-Wno-") and word[5:] in GCC_ONLY):
            continue
        kept.append(prefixes.get(word, word))
    return " ".join(kept)


def copy_prefixes(entries, folder):
    """The prefix headers, copied away from their precompiled form, by their path in the commands."""
    prefixes = {}
    for path in {word for e in entries for word in e["command"].split() if word.endswith("cmake_pch.hxx")}:
        copy = folder / f"prefix{len(prefixes)}.h"
        shutil.copyfile(path, copy)
        prefixes[path] = str(copy.resolve())
    return prefixes


def main(build, *files):
    root = Path.cwd().resolve()
    build = Path(build).resolve()
    entries = [
        e for e in json.loads((build / "compile_commands.json").read_text())
        if Path(e["file"]).is_relative_to(root) and not Path(e["file"]).is_relative_to(build)
    ]
    if files:
        wanted = {str((root / f).resolve()) for f in files}
        entries = [e for e in entries if e["file"] in wanted]
    folder = build / "tidy"
    folder.mkdir(exist_ok=True)
    prefixes = copy_prefixes(entries, folder)
    commands = [{**e, "command": clang_command(e["command"], prefixes)} for e in entries]
    (folder / "compile_commands.json").write_text(json.dumps(commands))

    def tidy(entry):
        run = subprocess.run(["clang-tidy", "--quiet", "-p", str(folder), entry["file"]],
                             capture_output=True, text=True)
        return run.stdout.splitlines() + run.stderr.splitlines()

    findings, unparsed = set(), set()
    jobs = int(os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", os.cpu_count()))
    with ThreadPoolExecutor(jobs) as pool:
        for entry, lines in zip(entries, pool.map(tidy, entries)):
            for i, line in enumerate(lines):
                if FINDING.match(line):
                    findings.add("\n".join(lines[i:i + 3]))
                elif PARSE_ERROR.match(line):
                    unparsed.add(entry["file"])
    for finding in sorted(findings):
        print(finding)
    for file in sorted(unparsed):
        print(f"clang 14 could not parse all of {Path(file).relative_to(root)}")
    print(f"clang-tidy: {len(entries)} files, {len(findings)} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
