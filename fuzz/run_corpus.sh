#!/usr/bin/env bash
# Runs a fuzz target once on every file in the given folders (its seed corpus and its
# regression inputs). Fails on the first crash, sanitizer report, leak or time-out.
# usage: run_corpus.sh FUZZER FOLDER...
set -euo pipefail
fuzzer=$1
shift
inputs=()
for dir in "$@"; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' f; do
    inputs+=("$f")
  done < <(find "$dir" -type f ! -name '.*' ! -name '*.md' -print0 | sort -z)
done
if [ ${#inputs[@]} -eq 0 ]; then
  echo "no inputs in: $*" >&2
  exit 1
fi
echo "${#inputs[@]} inputs"
# Given files (not folders), libFuzzer runs each once and does not mutate.
exec "$fuzzer" -timeout=25 "${inputs[@]}"
