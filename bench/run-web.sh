#!/usr/bin/env bash
# The page's benchmarks (make bench-web): in Chromium, Firefox and WebKit,
# with WebAssembly and as each runs without it, against a hand-written page
# with the same controls; and the app in the first two, started offline
# against the same page served fresh.
set -euo pipefail
cd "$(dirname "$0")/.."
export TAJNOVEC_NODE_MODULES=build/web/npm/node_modules
echo "== the page against a hand-written page with the same controls"
node bench/web/run-web-bench.mjs build/web/tajnovec.html bench/web/floor.html 15
echo "== the same in each engine without WebAssembly, where the page runs its translation to JavaScript"
TAJNOVEC_WEBASSEMBLY=off node bench/web/run-web-bench.mjs build/web/tajnovec.html bench/web/floor.html 15
echo "== the installed app started offline from its cache, against the same page served fresh"
node bench/web/run-app-bench.mjs build/web/site 9
