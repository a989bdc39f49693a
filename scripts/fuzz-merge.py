#!/usr/bin/env python3
"""Grows a committed fuzz corpus (fuzz/corpus/TARGET) with what `make fuzz-run` found
(build/fuzz/corpus/TARGET): only inputs that reach edges the corpus does not, by libFuzzer's
merge on edges alone (hit counts would keep hundreds of inputs for a few edges).

`scripts/fuzz-merge.py TARGET [MOST]`: with MOST, at most that many inputs are kept, those that
reach the most new edges first. The targets that start the game on every input (scene, prefab,
settings_values) take a quarter of a second an input in the test build's replay; MOST keeps
that replay short. Prints how many inputs it kept and how many new edges they reach.
"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def features(control):
    """Per input of a merge control file, the features it reached first (the merge reads the
    committed corpus first, then the new inputs in its own order)."""
    lines = control.read_text().split("\n")
    count, committed = int(lines[0]), int(lines[1])
    paths = lines[2:2 + count]
    found = {}
    for line in lines[2 + count:]:
        if line.startswith("FT "):
            parts = line.split()
            found[int(parts[1])] = len(parts) - 2
    return [(found.get(i, 0), paths[i]) for i in range(committed, count)]


def main():
    target = sys.argv[1]
    most = int(sys.argv[2]) if len(sys.argv) > 2 else None
    program = ROOT / "build/fuzz/fuzz" / f"{target}_fuzz"
    corpus = ROOT / "fuzz/corpus" / target
    found = ROOT / "build/fuzz/corpus" / target
    env = dict(os.environ, ASAN_OPTIONS="malloc_context_size=1:detect_stack_use_after_return=0")
    with tempfile.TemporaryDirectory() as work:
        merged = Path(work) / "merged"
        shutil.copytree(corpus, merged)
        control = Path(work) / "control"
        subprocess.run([str(program), "-merge=1", "-use_counters=0",
                        f"-merge_control_file={control}", str(merged), str(found)],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        new = sorted((f for f in features(control) if f[0] > 0), reverse=True)
        kept = new[:most] if most is not None else new
        for _, path in kept:
            shutil.copy(path, corpus / Path(path).name)
    print(f"{target}: kept {len(kept)} of {len(new)} inputs, reaching "
          f"{sum(f for f, _ in kept)} of {sum(f for f, _ in new)} new edges")


if __name__ == "__main__":
    main()
