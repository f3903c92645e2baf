#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the core library and the
# command-line tool, two files at a time, and fails on any finding. Uses the
# compile commands of the default preset (configured when missing).
#   scripts/lint.sh            lint, print the findings
#   scripts/lint.sh --check    the same, for CI (also prints the time taken)
#   scripts/lint.sh FILE...    lint only the given source files
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
jobs="${LINT_JOBS:-2}"

if [ ! -f build/compile_commands.json ]; then
  cmake --preset default >/dev/null
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find src/core src/cli -type f -name '*.cpp' | sort)
fi

start=$(date +%s)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p build --quiet >"$log" 2>/dev/null || status=$?
# clang-tidy exits non-zero on compile errors only; findings are in the log.
findings=$(grep -cE '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' "$log" || true)
cat "$log"
end=$(date +%s)
echo "lint: ${#files[@]} files, ${findings} findings, $((end - start)) s"
if [ "$findings" -ne 0 ] || [ "$status" -ne 0 ]; then
  [ "$check" -eq 1 ] && echo "lint: failed" >&2
  exit 1
fi
