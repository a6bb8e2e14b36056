"""Runs every generator, into the tree or into a scratch copy that is compared
with the tree (scripts/art, scripts/art --check), and keeps tools/art/GENERATED,
the list of every generated file with the generator that writes it.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(os.path.dirname(ART))
MANIFEST = "tools/art/GENERATED"

# One generator per scene (shell.py: the menu, the selection and loading screens
# and what every scene shares), in the order they run.
GENERATORS = ["shell.py", "scene3.py", "scene3_1.py", "scene4.py", "scene4_1.py", "scene5.py",
              "scene6.py", "scene5_1.py", "scene5_2.py", "scene66.py", "scene7.py", "scene8.py",
              "scene10.py", "treats_table.py"]
CONTENT_FOLDERS = ["pictures", "sounds", "scenes", "scenarios", "templates"]


def snapshot(top):
    """Every file under content/ and tools/art/ with its modification time."""
    seen = {}
    for base in ("content", "tools/art"):
        for folder, _, files in os.walk(os.path.join(top, base)):
            for name in files:
                path = os.path.join(folder, name)
                seen[os.path.relpath(path, top)] = os.stat(path).st_mtime_ns
    return seen


def run_generators(top):
    """Runs each generator of the tree at top; returns {written file: generator}."""
    written = {}
    for gen in GENERATORS:
        before = snapshot(top)
        script = os.path.join(top, "tools", "art", gen)
        done = subprocess.run([sys.executable, script], cwd=os.path.dirname(script),
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.exit(f"scripts/art: tools/art/{gen} failed:\n{done.stderr}")
        after = snapshot(top)
        for path, stamp in after.items():
            if before.get(path) != stamp and not path.endswith(".pyc"):
                written[path] = f"tools/art/{gen}"
    return written


def manifest_text(written):
    lines = ["# Every file the generators write, and the generator that writes it.",
             "# Written by scripts/art; scripts/art --check fails when the tree differs."]
    lines += [f"{path}\t{gen}" for path, gen in sorted(written.items())]
    return "\n".join(lines) + "\n"


def generate():
    written = run_generators(ROOT)
    with open(os.path.join(ROOT, MANIFEST), "w", encoding="utf-8") as out:
        out.write(manifest_text(written))
    print(f"scripts/art: {len(written)} files from {len(GENERATORS)} generators; {MANIFEST} written")


def check():
    with tempfile.TemporaryDirectory(prefix="crumb-art-") as scratch:
        shutil.copytree(ART, os.path.join(scratch, "tools", "art"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        for kind in CONTENT_FOLDERS:
            os.makedirs(os.path.join(scratch, "content", kind))
        written = run_generators(scratch)
        problems = []
        for path in sorted(written):
            ours = os.path.join(ROOT, path)
            if not os.path.exists(ours):
                problems.append(f"{path}: the generator writes it, the tree has no such file")
            elif not filecmp.cmp(os.path.join(scratch, path), ours, shallow=False):
                problems.append(f"{path}: differs from what {written[path]} writes")
        listed = open(os.path.join(ROOT, MANIFEST), encoding="utf-8").read() \
            if os.path.exists(os.path.join(ROOT, MANIFEST)) else ""
        if listed != manifest_text(written):
            problems.append(f"{MANIFEST}: out of date (run scripts/art)")
        for line in problems:
            print(f"scripts/art --check: {line}", file=sys.stderr)
        if problems:
            print(f"scripts/art --check: {len(problems)} generated files differ; edit the generator, "
                  "not its output, then run scripts/art", file=sys.stderr)
            sys.exit(1)
        print(f"scripts/art --check: {len(written)} generated files match their generators")


if __name__ == "__main__":
    check() if sys.argv[1:] == ["--check"] else generate()
