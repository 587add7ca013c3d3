"""Compiles every source of a configured build tree syntax only, in parallel, and names each one that
fails: python3 check_compile.py BUILD_DIR JOBS. The tree's generated sources (moc) and precompiled
headers are made first."""
import concurrent.futures
import os
import json
import shlex
import subprocess
import sys


def syntax_only(command, directory="."):
    """The compile command without its object file and dependency file; a precompiled header it names
    stays only where it has been made."""
    args = shlex.split(command)
    kept = []
    i = 0
    while i < len(args):
        arg = args[i]
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if arg == "-Xclang" and i + 3 < len(args) and args[i + 1] == "-include-pch":
            if not os.path.isfile(os.path.join(directory, args[i + 3])):
                i += 4
                continue
        if arg in ("-c", "-MD", "-MMD"):
            i += 1
            continue
        kept.append(arg)
        i += 1
    return kept + ["-fsyntax-only"]


def main():
    build, jobs = sys.argv[1], int(sys.argv[2])
    targets = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], capture_output=True, text=True,
                             check=True).stdout.splitlines()
    names = [t.split(":")[0] for t in targets]
    generated = [n for n in names if n.endswith("_autogen") and "/" not in n]
    # The precompiled headers too: made once, they spare every source the parse of the headers they hold.
    generated += [n for n in names if n.endswith(("cmake_pch.hxx.gch", "cmake_pch.hxx.pch"))]
    made = subprocess.run(["ninja", "-C", build] + generated, capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(made.stdout + made.stderr)
    entries = json.load(open(f"{build}/compile_commands.json"))

    def check(entry):
        result = subprocess.run(syntax_only(entry["command"], entry["directory"]), cwd=entry["directory"],
                                capture_output=True, text=True, errors="replace")
        return entry["file"], result.returncode, result.stderr

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, code, errors in pool.map(check, entries):
            if errors:
                sys.stderr.write(errors)
            if code != 0:
                failed += 1
                print(f"does not compile: {source}")
    print(f"compiled {len(entries)} sources syntax only, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
