#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $TALLOWEN_FUZZ_BUILD_DIR) and
# runs each for the given number of seconds (20 by default) on its corpus. New inputs
# found go to the build folder, never into fuzz/corpus/. Exits non-zero when a target
# crashes; the crashing input is kept as build-fuzz/crashes/<target>-crash-...
#
#   bash fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build=${TALLOWEN_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${TALLOWEN_FUZZ_JOBS:-4}

if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DTALLOWEN_FUZZ=ON -DTALLOWEN_BUILD_TESTS=OFF -DTALLOWEN_BUILD_BENCH=OFF
fi
# Only the targets and what they link: nothing of the display is built.
cmake --build "$build" --target fuzz_targets --parallel "$jobs"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in "$root"/fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

mkdir -p "$build/crashes"
failed=()
for target in "${targets[@]}"; do
  found="$build/corpus/$target"
  mkdir -p "$found"
  echo "== fuzz_$target for ${seconds}s"
  if ! (cd "$build" && QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*.debug=false' \
      "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
      "$found" "$root/fuzz/corpus/$target" 2>"$build/fuzz_$target.log"); then
    tail -n 40 "$build/fuzz_$target.log"
    failed+=("$target")
  else
    grep -E "stat::number_of_executed_units|cov:" "$build/fuzz_$target.log" | tail -n 2 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that crashed: ${failed[*]}" >&2
  exit 1
fi
echo "every fuzz target ran ${seconds}s without a crash"
