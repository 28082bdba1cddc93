#!/usr/bin/env bash
# Installs what drives the browsers in the page's tests and benchmark
# (puppeteer-core, exactly as tests/web/package-lock.json pins it) into
# FOLDER/node_modules, outside the source tree; nothing when it is there
# already. npm takes it from the registry the machine's npm is set up for.
# Usage: install-web-driver.sh FOLDER
set -euo pipefail
folder=$1
source=$(cd "$(dirname "$0")/../tests/web" && pwd)
# make test's two lanes may both ask: the second waits for the first.
mkdir -p "$(dirname "$folder")"
exec 9>"$folder.lock"
flock 9
if cmp -s "$source/package-lock.json" "$folder/package-lock.json" && [[ -d "$folder/node_modules/puppeteer-core" ]]; then
  exit 0
fi
mkdir -p "$folder"
cp "$source/package.json" "$source/package-lock.json" "$folder/"
# --ignore-scripts: nothing from the registry runs here (puppeteer-core
# downloads no browser of its own; the tests use Debian's).
(cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
