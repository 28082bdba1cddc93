#!/usr/bin/env bash
# The project's web address is one setting, WEB_ADDRESS: in a copy of the
# source with another address, the window's Label3, the software centres'
# entry, the copyright file, the .deb's homepage and the MSI all name it, and
# the READMEs name the address it holds now. An
# address that is not a plain host and path is refused, by name, before
# anything else is configured.
# Usage: check-web-address.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "web address: FAIL: $*" >&2; failures=$((failures + 1)); }

# The READMEs send people to the site: to the address the build shows.
current=$(head -n 1 "$source_dir/WEB_ADDRESS")
for readme in README.md README.cs.md; do
  grep -qF "https://$current" "$source_dir/$readme" || fail "$readme does not name https://$current"
  ! grep -oE 'https://[a-z0-9.-]*example\.org' "$source_dir/$readme" | grep -vxF "https://$current" \
    || fail "$readme names another address than WEB_ADDRESS's"
done

copy=$work/copy
mkdir "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -

address=example.github.io/tajnovec
echo "$address" >"$copy/WEB_ADDRESS"
cmake -S "$copy" -B "$work/linux" -G Ninja -DTAJNOVEC_TESTS=OFF >"$work/log" 2>&1 \
  || { cat "$work/log" >&2; exit 1; }
cmake -S "$copy" -B "$work/windows" -G Ninja -DTAJNOVEC_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/toolchains/mingw-x86_64.cmake" >"$work/log" 2>&1 \
  || { cat "$work/log" >&2; exit 1; }
# file | what names the address there
places=(
  "linux/generated/ui/WebAddress.h|u\"$address\""
  "linux/packaging/generated/org.example.tajnovec.metainfo.xml|<url type=\"homepage\">https://$address</url>"
  "linux/packaging/generated/copyright|Source: https://$address"
  "linux/CPackConfig.cmake|set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"https://$address\")"
  "windows/packaging/windows/Tajnovec.wxs.template|Value=\"https://$address\""
)
for place in "${places[@]}"; do
  file=$work/${place%%|*} text=${place#*|}
  if grep -qF "$text" "$file"; then
    echo "web address: ${place%%|*} names it"
  else
    fail "${place%%|*} does not hold '$text'"
  fi
done
! grep -rqF tajnovec.example.org "$work/linux/generated" "$work/linux/packaging/generated" \
  || fail "the default address is still written somewhere"

for refused in 'https://tajnovec.example.org' 'Tajnovec.example.org' 'tajnovec' 'tajnovec.example.org"><b' \
  'tajnovec.example.org/a b' ''; do
  printf '%s\n' "$refused" >"$copy/WEB_ADDRESS"
  if cmake -S "$copy" -B "$work/refused" -G Ninja >"$work/log" 2>&1; then
    fail "'$refused' was taken"
  elif ! grep -qF "not a web address such as" "$work/log" || grep -q 'compiler' "$work/log"; then
    fail "'$refused': not refused at once, by name: $(cat "$work/log")"
  else
    echo "web address: '$refused' refused"
  fi
  rm -rf "$work/refused"
done

[[ $failures -eq 0 ]] || exit 1
echo "web address: PASS"
