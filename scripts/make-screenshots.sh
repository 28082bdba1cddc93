#!/usr/bin/env bash
# Makes the README's pictures in docs/images/ from the windows the tests
# drive and photograph: the Linux program in Xvfb under openbox (e2e_linux),
# the 64-bit program under wine64 (e2e_windows) and the page in Chromium at a
# phone's width (web_chromium). Each picture is a small PNG with no time or
# other chunk that would change from one run to the next.
# Usage: make-screenshots.sh   (after the Linux, 64-bit Windows and web builds)
set -euo pipefail
cd "$(dirname "$0")/.."
ctest --test-dir build/linux -R '^e2e_linux$' --output-on-failure
ctest --test-dir build/windows-x64 -R '^e2e_windows$' --output-on-failure
ctest --test-dir build/web -R '^web_chromium$' --output-on-failure

out=docs/images
mkdir -p "$out"
png() {  # SOURCE OUTPUT [CONVERT OPTIONS...]
  local source=$1 output=$2
  shift 2
  convert "$source" "$@" -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "$output"
  echo "screenshots: $output, $(stat -c %s "$output") bytes"
}
png build/linux/artifacts/tajnovec-linux.png "$out/linux.png"
png build/windows-x64/artifacts/tajnovec-windows.png "$out/windows.png"
# The phone's top, where the form is, at the size of its CSS pixels.
png build/web/artifacts/tajnovec-phone-412-chromium.png "$out/phone.png" -resize 412x -crop 412x300+0+0 +repage -colors 64
