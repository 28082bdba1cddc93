#!/usr/bin/env bash
# The 32-bit root is made from the machine's own apt sources and proxy: with
# apt configured (APT_CONFIG) to use other mirrors, in either sources format,
# the root-making script hands mmdebstrap those mirrors' lines (backports
# added beside them) and the proxy setting, and no source besides; with no
# source for the machine's own release, it stops before doing anything and
# says what it needs.
# The mirrors are folders of the test's own that nothing is fetched from:
# mmdebstrap is a stand-in that notes what it was given.
# Usage: check-root-sources.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# The root is of the machine's own release.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
export RELEASE=$release

mkdir -p "$work/bin"
cat >"$work/bin/mmdebstrap" <<'STUB'
#!/bin/sh
# Notes its arguments, and leaves what the script checks of a made root.
printf '%s\n' "$@" >"$MMDEBSTRAP_ARGUMENTS"
for argument in "$@"; do
  if [ "$previous" = "$RELEASE" ]; then mkdir -p "$argument/usr/bin" && cp /sbin/ldconfig "$argument/usr/bin/qemu-i386"; fi
  previous=$argument
done
STUB
chmod +x "$work/bin/mmdebstrap"

# case | sources.list | a deb822 file in sources.list.d | the status | the lines mmdebstrap must get (;-separated), or the message
mirror=file:$work/mirrors/debian
security=file:$work/mirrors/debian-security
other=file:$work/mirrors/other
r=$release
cases=(
  "one-line sources of another mirror|deb $mirror $r main contrib;deb $mirror $r-updates main;deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $security $r-security main;deb-src $mirror $r main||0|deb $mirror/ $r main;deb $mirror/ $r-updates main;deb $security/ $r-security main;deb $mirror/ $r-backports main"
  "deb822 sources of another mirror||Types: deb;URIs: $mirror;Suites: $r $r-updates $r-backports;Components: main non-free-firmware|0|deb $mirror/ $r main;deb $mirror/ $r-updates main;deb $mirror/ $r-backports main"
  "a third-party source beside Debian's|deb $mirror $r main;deb $other stable main||0|deb $mirror/ $r main;deb $mirror/ $r-backports main"
  "no source for the machine's release|deb $mirror bullseye main;deb $other stable main||1|has no source for Debian $r"
  "no source at all|||1|has no source for Debian $r"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name list deb822 expected want <<<"$entry"
  rm -rf "$work/apt" "$work/root" "$work/arguments"
  mkdir -p "$work/apt/sources.list.d"
  tr ';' '\n' <<<"$list" >"$work/apt/sources.list"
  [[ -z "$deb822" ]] || tr ';' '\n' <<<"$deb822" >"$work/apt/sources.list.d/mirror.sources"
  cat >"$work/apt/apt.conf" <<CONF
Dir::Etc::sourcelist "$work/apt/sources.list";
Dir::Etc::sourceparts "$work/apt/sources.list.d";
Acquire::http::Proxy "http://proxy.example.invalid:3142";
CONF
  status=0
  APT_CONFIG="$work/apt/apt.conf" PATH="$work/bin:$PATH" TAJNOVEC_WIN32_ROOT="$work/root" \
    MMDEBSTRAP_ARGUMENTS="$work/arguments" "$source_dir/scripts/make-win32-root.sh" >"$work/out" 2>&1 || status=$?
  problem=""
  if [[ $status != "$expected" ]]; then
    problem="status $status, not $expected"
  elif [[ $expected == 0 ]]; then
    # The sources are what follows the suite and the root: all of them.
    given=$(sed -n "/^$release\$/{n;:rest;n;p;b rest}" "$work/arguments")
    wanted=$(tr ';' '\n' <<<"$want")
    if [[ "$(sort <<<"$given")" != "$(sort <<<"$wanted")" ]]; then
      problem="the root's sources are: $(tr '\n' ';' <<<"$given") not: $want"
    elif ! grep -qxF 'Acquire::http::Proxy "http://proxy.example.invalid:3142";' <(sed -n 's/^--aptopt=//p' "$work/arguments"); then
      problem="the proxy was not passed on: $(tr '\n' ' ' <"$work/arguments")"
    elif ! TAJNOVEC_WIN32_ROOT="$work/root" "$source_dir/scripts/make-win32-root.sh" --check 2>/dev/null \
           || [[ -e "$work/root.partial" ]]; then
      problem="the root was not finished: $(ls -A "$work")"
    fi
  elif ! grep -q -F "$want" "$work/out"; then
    problem="it does not say '$want': $(cat "$work/out")"
  elif [[ -e "$work/arguments" || -e "$work/root" || -e "$work/root.partial" ]]; then
    problem="it went on to make the root"
  fi
  if [[ -n "$problem" ]]; then
    echo "FAIL: $name: $problem" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
done
[[ $failures == 0 ]] || { echo "$failures of ${#cases[@]} cases failed" >&2; exit 1; }
echo "all ${#cases[@]} cases pass"
