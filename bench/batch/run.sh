#!/usr/bin/env bash
# Times our batch-script evaluator against a published dice package on the same 10,000
# terms, in one run, and prints both times and the ratio (goal: ours at least 20 times faster).
# The package is installed, pinned, into a work folder of the build directory
# ($build/bench/batch-work/node_modules, never saved to a manifest), so the checkout
# itself may be read-only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TALLOWEN_BUILD_DIR:-$root/build}
package="@dice-roller/rpg-dice-roller@5.5.1"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi

work="$build/bench/batch-work"
modules="$work/node_modules"
installed="$modules/@dice-roller/rpg-dice-roller/package.json"
mkdir -p "$work"
if [ ! -f "$installed" ] ||
   [ "$(node -p 'require(process.argv[1]).version' "$installed")" != "${package##*@}" ]; then
  (cd "$work" && npm install --no-save --no-package-lock --no-audit --no-fund --prefix "$work" "$package" >/dev/null)
fi
cmake --build "$build" --target bench_batch >/dev/null
bench="$build/bench/batch/bench_batch"

terms=$(mktemp)
trap 'rm -f "$terms"' EXIT
"$bench" --print-terms >"$terms"

# The machines here are shared: alternate the two sides over a few rounds and keep each
# side's best, so neither is timed only in a slow spell.
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b + 0 < a + 0) ? b : a }'; }
npm_ms=""
ours_ms=""
for round in 1 2 3; do
  n=$(node "$here/bench_npm.js" "$terms" "$modules" | awk '/^npm_ms /{print $2}')
  o=$("$bench" --terms "$terms" | awk '/^ours_ms /{print $2}')
  npm_ms=$(best "$npm_ms" "$n")
  ours_ms=$(best "$ours_ms" "$o")
done

echo "terms: $(wc -l <"$terms") (NdM, NdM+K, NdM-K, dM), best of 10 passes after a warm-up, best of 3 alternating rounds"
echo "ours (BatchScript::parseBatchInput): ${ours_ms} ms"
echo "${package}: ${npm_ms} ms"
awk -v o="$ours_ms" -v n="$npm_ms" 'BEGIN {
  r = n / o
  printf "ratio (npm / ours): %.1f  goal: at least 20  %s\n", r, (r >= 20 ? "met" : "NOT MET")
}'
