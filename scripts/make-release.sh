#!/usr/bin/env bash
# Builds every download of a release from a clean tree and puts them in
# build/release/ under the names a user downloads: the .deb, the zip and the
# MSI for each Windows architecture, the page and the web app's zip, with
# their SHA256SUMS and the release's notes from CHANGELOG.md. The version is
# VERSION's. Refuses, saying why, a tree with changes, a version that
# CHANGELOG.md has no entry for, or packaging that names another version.
# Usage: make-release.sh           check, build and collect
#        make-release.sh --check   only check
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "release: $*" >&2; exit 1; }

git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "$PWD is not a git work tree: a release is made from a commit"
changes=$(git status --porcelain --untracked-files=normal)
[[ -z "$changes" ]] || fail "the tree has changes; commit or stash them first:
$changes"

version=$(head -n 1 VERSION)
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "VERSION holds '$version', not a version like 1.2.3"
heading=$(grep -m 1 -E "^## \[$version\] - [0-9]{4}-[0-9]{2}-[0-9]{2}\$" CHANGELOG.md || true)
[[ -n "$heading" ]] || fail "CHANGELOG.md has no entry for $version: add a heading '## [$version] - YYYY-MM-DD' with its notes"
date=${heading##* - }
# What names the version beside the build: the Debian changelog and the
# software centres' release list.
head -n 1 packaging/linux/changelog | grep -qF "tajnovec ($version) " \
  || fail "packaging/linux/changelog's first entry is not for $version"
grep -qF "<release version=\"$version\" date=\"$date\"/>" packaging/linux/org.example.tajnovec.metainfo.xml.in \
  || fail "packaging/linux/org.example.tajnovec.metainfo.xml.in lists no release $version of $date"
if [[ "${1:-}" == --check ]]; then
  echo "release: $version may be released"
  exit 0
fi

make --no-print-directory package windows web

release=build/release
rm -rf "$release"
mkdir -p "$release"
downloads=(
  "build/linux/tajnovec_${version}_amd64.deb=tajnovec_${version}_amd64.deb"
  "build/windows-i686/Tajnovec-$version-x86.zip=Tajnovec-$version-x86.zip"
  "build/windows-i686/Tajnovec-$version-x86.msi=Tajnovec-$version-x86.msi"
  "build/windows-x64/Tajnovec-$version-x64.zip=Tajnovec-$version-x64.zip"
  "build/windows-x64/Tajnovec-$version-x64.msi=Tajnovec-$version-x64.msi"
  "build/web/tajnovec.html=Tajnovec-$version.html"
  "build/web/Tajnovec-$version-web.zip=Tajnovec-$version-web.zip"
)
names=()
for download in "${downloads[@]}"; do
  built=${download%%=*} name=${download#*=}
  [[ -f "$built" ]] || fail "the build made no $built"
  cp "$built" "$release/$name"
  names+=("$name")
done
(cd "$release" && sha256sum "${names[@]}" >SHA256SUMS)
# The entry's notes: from its heading to the next release's.
{
  echo "# Tajnovec $version"
  echo
  sed -n "/^## \[$version\]/,/^## \[/{/^## \[/d;p}" CHANGELOG.md | sed '/./,$!d'
} >"$release/RELEASE-NOTES.md"
echo "release: Tajnovec $version in $release:"
ls -l "$release"
