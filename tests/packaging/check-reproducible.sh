#!/usr/bin/env bash
# Builds every download once more, from nothing, as somebody else on another
# machine would: the .deb, for both Windows architectures the executable, the
# zip and the MSI, and the page with the web app's zip. The second build
# differs from the project's own in everything a build may leak (the folder
# and its depth, the user, the host name, the time zone, the locale, the
# umask, the number of cores and jobs, the time of day), and its downloads
# must be byte for byte the first's: their SHA256SUMS lines must match. Where
# they differ, diffoscope shows how.
# Usage: check-reproducible.sh SOURCE_DIR LINUX_BUILD I686_BUILD X64_BUILD WEB_BUILD
set -euo pipefail
source_dir=$(realpath "$1")
declare -A built=([linux]=$(realpath "$2") [windows-i686]=$(realpath "$3") [windows-x64]=$(realpath "$4")
                  [web]=$(realpath "$5"))
sums=$source_dir/scripts/sha256sums.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "reproducible: FAIL: $*" >&2; exit 1; }

for folder in "${!built[@]}"; do
  [[ -f "${built[$folder]}/CMakeCache.txt" ]] || fail "no build in ${built[$folder]}: build it first (make test builds all four)"
done

# The configuration of an existing build, as -D options: what decides what
# comes out, not what the tests add. A path into the source (the toolchain
# file) is made a path into the second build's copy of it.
configuration_of() {  # BUILD
  local name line value
  for name in CMAKE_BUILD_TYPE CMAKE_CXX_FLAGS_RELEASE CMAKE_CXX_FLAGS_MINSIZEREL CMAKE_INTERPROCEDURAL_OPTIMIZATION \
              TAJNOVEC_DISTRO_FLAGS TAJNOVEC_LINKER CMAKE_TOOLCHAIN_FILE; do
    line=$(grep -m 1 "^$name:" "$1/CMakeCache.txt") || continue
    value=${line#*=}
    [[ -n "$value" ]] || continue
    [[ "$value" == "$source_dir"/* ]] && value=$copy${value#"$source_dir"}
    printf -- '-D%s=%s\n' "$name" "$value"
  done
}

# The first build's downloads as sha256sums.sh finds them: the Windows and web
# builds as they are, and a .deb of the Linux build, as make package makes it.
first=$work/first
mkdir -p "$first/linux"
for folder in windows-i686 windows-x64 web; do ln -s "${built[$folder]}" "$first/$folder"; done
"$source_dir/scripts/make-deb.sh" "${built[linux]}" "$first/linux" >/dev/null 2>"$work/cpack.log" \
  || fail "cpack failed for ${built[linux]}: $(cat "$work/cpack.log")"
"$sums" "$first" >"$work/first.sums"

# The second build: another user, from a copy of the source of their own in
# a folder of another name and depth, which only they can read and whose path
# has spaces, brackets, an ampersand, an apostrophe and Czech letters (as a
# downloaded archive's folder on a Czech desktop may); its own host name,
# time zone, locale and umask, on one core with another number of jobs, 397
# days and 13 hours later. The commit's date comes as SOURCE_DATE_EPOCH, as a
# builder passes it: the copy has no git history.
epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || stat -c %Y "$source_dir/CMakeLists.txt")
user=nobody group=nogroup host=reproducible-elsewhere zone=KIRI-14 later=+9541h jobs=3
[[ $(locale charmap 2>/dev/null) == UTF-8 ]] && locale=POSIX || locale=C.UTF-8
owner_only=$work/another
copy="$owner_only/Tajnovec (kopie) & 'Jiří' – zdrojáky"
second="$copy/druhé sestavení (2) – ěščřžýáíéůú"
mkdir -p "$copy" "$second" "$work/home"
# Everything of the source but its builds and its history.
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf - \
  || fail "could not copy the source to $copy"
for folder in "${!built[@]}"; do configuration_of "${built[$folder]}" >"$second/$folder.options"; done
chmod 711 "$work"
chown -R "$user:$group" "$owner_only" "$work/home"
chmod 700 "$owner_only"
# shellcheck disable=SC2016 # $@ is expanded by the inner shell, after hostname
unshare --uts bash -c 'hostname "$0" && exec "$@"' "$host" \
  env -i PATH="$PATH" HOME="$work/home" USER="$user" LOGNAME="$user" TZ="$zone" LC_ALL="$locale" LANG="$locale" \
  SOURCE_DATE_EPOCH="$epoch" \
  taskset -c 0 setpriv --reuid="$user" --regid="$group" --clear-groups \
  faketime -f "$later" "$copy/tests/packaging/build-again.sh" "$copy" "$second" "$jobs" >"$work/second.log" 2>&1 \
  || fail "the second build failed: $(tail -n 30 "$work/second.log")"
"$sums" "$second" >"$work/second.sums"

sed 's/^/reproducible: /' "$work/first.sums"
if ! diff -u "$work/first.sums" "$work/second.sums" >"$work/sums.diff"; then
  cat "$work/sums.diff" >&2
  while read -r sum name; do
    [[ "$(grep -F "  $name" "$work/second.sums")" == "$sum  $name" ]] && continue
    echo "reproducible: how $name differs:" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --text - --max-text-report-size 20000 "$first/$name" "$second/$name" >&2 || true
    else
      cmp "$first/$name" "$second/$name" >&2 || true
    fi
  done <"$work/first.sums"
  fail "the two builds differ"
fi
echo "reproducible: PASS, with the second build elsewhere: in '$second' from a copy of the source in '$copy'," \
     "as $user on host $host, in TZ $zone and locale $locale, umask 077, one core and $jobs jobs, the clock $later on"
