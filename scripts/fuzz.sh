#!/usr/bin/env bash
# Runs the libFuzzer targets built by `make fuzz`: each for SECONDS on JOBS cores (libFuzzer's
# fork mode), starting from fuzz/corpus/<target>/. New inputs go to build/fuzz/corpus/<target>/
# and crash reproducers to build/fuzz/crashes/<target>/: copy a reproducer into
# fuzz/crashes/<target>/ with its fix, so every `make test` replays it.
# Prints one summary line per target: executions, executions per second, crashes.
set -euo pipefail

bin=$1
seconds=$2
jobs=$3
only=${4:-}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/fuzz

# Allocation stacks of one frame, and no fake stacks for use-after-return (each thrown content
# error would sweep them), keep ASan's bookkeeping out of the way of the speed; a reproducer
# replayed by `make test` gets the full stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=1:detect_stack_use_after_return=0}

status=0
for program in "$bin"/*_fuzz; do
    target=$(basename "$program" _fuzz)
    [ -n "$only" ] && [ "$only" != "$target" ] && continue
    corpus=$work/corpus/$target
    crashes=$work/crashes/$target
    mkdir -p "$corpus" "$crashes"
    # The build puts a dictionary beside each target whose input is JSON.
    dict=()
    [ -f "$program.dict" ] && dict=(-dict="$program.dict")
    log=$work/$target.log
    "$program" "${dict[@]}" -fork="$jobs" -max_total_time="$seconds" -ignore_crashes=1 \
        -artifact_prefix="$crashes/" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 || true
    # Fork mode's last progress line: "#EXECS: cov: ... time: SECONDSs job: ...". Its own
    # exec/s is the last job's alone, so the rate is worked out from the totals.
    last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1)
    execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
    elapsed=$(sed -E 's/.* time: ([0-9]+)s.*/\1/' <<<"$last")
    rate=$((execs / (elapsed > 0 ? elapsed : 1)))
    found=$(find "$crashes" -type f | wc -l)
    echo "$target: $execs executions, $rate exec/s on $jobs cores in ${seconds}s, $found crash files in $crashes"
    [ "$found" -eq 0 ] || status=1
done
exit $status
