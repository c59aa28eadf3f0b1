#!/usr/bin/env bash
# Fuzzes one reader for ZZ_FUZZ_SECONDS (20) of the wall clock from a copy of
# its corpus, in fuzz-<reader>/ of the current folder (what it finds stays in
# the copy, with a crash's input kept as fuzz-<reader>/artifact-*); on a
# finding prints the end of libFuzzer's report.
# Usage: fuzz_run.sh FUZZ_TARGET CORPUS_DIR
set -euo pipefail
target="$1"
reader="${target##*/zz_fuzz_}"
out="fuzz-$reader"
rm -rf "$out" && mkdir "$out"
cp "$2"/* "$out/"
echo "fuzzing $reader for ${ZZ_FUZZ_SECONDS:-20} s"
if "$target" -max_total_time="${ZZ_FUZZ_SECONDS:-20}" -print_final_stats=1 \
    -artifact_prefix="$out/artifact-" "$out" > "$out.log" 2>&1; then
    grep -E 'Done [0-9]+ runs' "$out.log" || echo done
else
    echo "$reader: a finding or a failure ($PWD/$out.log):" >&2
    tail -n 40 "$out.log" >&2
    exit 1
fi
