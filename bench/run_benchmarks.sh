#!/usr/bin/env bash
# Runs every benchmark program built under DIR (bench_*), each with the arguments that follow DIR,
# and fails when a program exits non-zero or any of its benchmarks reports an error (a benchmark
# that stops with SkipWithError still lets its program exit 0): a benchmark that cannot run is
# named, never passed over.
#
#   bench/run_benchmarks.sh DIR [--benchmark_... ...]
set -u
dir=$1
shift
found=0
failed=()
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for b in $(find "$dir" -type f -name 'bench_*' -perm -u+x | sort); do
  found=1
  echo "== $b"
  : >"$out"
  "$b" --benchmark_out="$out" --benchmark_out_format=json "$@"
  status=$?
  [ "$status" = 0 ] || failed+=("$(basename "$b"): exit status $status")
  # The report names each benchmark run that ended in an error, with the error.
  while IFS= read -r line; do
    [ -n "$line" ] && failed+=("$(basename "$b"): $line")
  done < <(python3 - "$out" <<'PY'
import json, sys
text = open(sys.argv[1]).read()
if not text.strip():
    sys.exit(0)  # nothing matched a --benchmark_filter
try:
    runs = json.loads(text).get("benchmarks", [])
except (OSError, ValueError) as e:
    print("no report of its benchmarks (%s)" % e)
    sys.exit(0)
for r in runs:
    if r.get("error_occurred"):
        print("%s: %s" % (r.get("name", "?"), r.get("error_message", "an error")))
PY
  )
done
if [ "$found" = 0 ]; then
  echo "no benchmarks were built"
  exit 1
fi
if [ "${#failed[@]}" -gt 0 ]; then
  echo "== benchmarks that failed:"
  printf '   %s\n' "${failed[@]}"
  exit 1
fi
