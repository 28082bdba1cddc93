#!/usr/bin/env bash
# Builds every download of a release from a clean tree and puts them in
# build/release/ under the names a user downloads (packaging/downloads.txt:
# the .deb for amd64 and for arm64, the zip and the MSI for each Windows
# architecture, the page and the web app's zip), with their SHA256SUMS and the release's notes from
# CHANGELOG.md. The version is VERSION's. Refuses, saying why, a tree with changes, a version that
# CHANGELOG.md has no entry for, or packaging that names another version.
# Signed where the publisher gives keys, as files named by environment
# variables (nothing asks for them; without them the release is the same,
# unsigned):
#   TAJNOVEC_SIGNING_CERT and TAJNOVEC_SIGNING_KEY: Authenticode for both
#     programs and both MSIs (scripts/sign-windows.sh says the rest);
#   TAJNOVEC_MINISIGN_KEY: minisign for SHA256SUMS (scripts/sign-sums.sh).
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
# The front doors name the downloads by their version.
for readme in README.md README.cs.md; do
  for download in "tajnovec_${version}_amd64.deb" "tajnovec_${version}_arm64.deb" "Tajnovec-$version-x64.msi"; do
    grep -qF "$download" "$readme" || fail "$readme does not name $version's downloads: no $download"
  done
done

# The keys, before anything is built: one half of a pair, or a file that
# cannot be read, is a mistake to say at once, not a release left unsigned.
authenticode=""
if [[ -n "${TAJNOVEC_SIGNING_CERT:-}${TAJNOVEC_SIGNING_KEY:-}" ]]; then
  [[ -n "${TAJNOVEC_SIGNING_CERT:-}" && -n "${TAJNOVEC_SIGNING_KEY:-}" ]] \
    || fail "TAJNOVEC_SIGNING_CERT and TAJNOVEC_SIGNING_KEY go together: set both, or neither for an unsigned release"
  authenticode=yes
fi
for name in TAJNOVEC_SIGNING_CERT TAJNOVEC_SIGNING_KEY TAJNOVEC_SIGNING_PASSWORD_FILE TAJNOVEC_MINISIGN_KEY \
  TAJNOVEC_MINISIGN_PASSWORD_FILE; do
  [[ -z "${!name:-}" || -r "${!name}" ]] || fail "$name names '${!name}', which cannot be read"
done
# A person checks SHA256SUMS with the public key the repository holds, so a
# release signed with another key would fail for everyone.
if [[ -n "${TAJNOVEC_MINISIGN_KEY:-}" && ! -f minisign.pub ]]; then
  fail "TAJNOVEC_MINISIGN_KEY is set, but the tree has no minisign.pub: commit the key's public half as minisign.pub, which people check SHA256SUMS with"
fi
signatures="unsigned"
if [[ -n "$authenticode" && -n "${TAJNOVEC_MINISIGN_KEY:-}" ]]; then
  signatures="signed: Authenticode and minisign"
elif [[ -n "$authenticode" ]]; then
  signatures="signed: Authenticode (SHA256SUMS unsigned)"
elif [[ -n "${TAJNOVEC_MINISIGN_KEY:-}" ]]; then
  signatures="signed: minisign (the Windows downloads unsigned)"
fi
if [[ "${1:-}" == --check ]]; then
  echo "release: $version may be released, $signatures"
  exit 0
fi

scripts/install-deps.sh release
make --no-print-directory package package-arm64 build-windows build-web

release=build/release
rm -rf "$release"
mkdir -p "$release"
names=() uses=()
# Each download a release gives out (packaging/downloads.txt): where the
# build made it, its name, what it is for, in the notes.
while IFS='|' read -r built name use; do
  [[ -f "build/$built" ]] || fail "the build made no build/$built"
  cp "build/$built" "$release/$name"
  names+=("$name") uses+=("$use")
done < <(scripts/downloads.sh --released)
if [[ -n "$authenticode" ]]; then
  for arch in i686=x86 x64=x64; do
    folder=build/windows-${arch%%=*}
    scripts/sign-windows.sh "$folder/Tajnovec-$version-${arch#*=}.zip" "$folder/packaging/windows/make-msi.cmake" \
      "$version" "$release"
  done
fi
(cd "$release" && sha256sum "${names[@]}" >SHA256SUMS)
if [[ -n "${TAJNOVEC_MINISIGN_KEY:-}" ]]; then
  scripts/sign-sums.sh "$release/SHA256SUMS" "Tajnovec $version"
  minisign -V -q -p minisign.pub -m "$release/SHA256SUMS" \
    || fail "SHA256SUMS.minisig does not verify with minisign.pub: TAJNOVEC_MINISIGN_KEY is not its key"
fi
# The entry's notes: from its heading to the next release's.
{
  echo "# Tajnovec $version"
  echo
  sed -n "/^## \[$version\]/,/^## \[/{/^## \[/d;p}" CHANGELOG.md | sed '/./,$!d'
  echo
  echo "### The downloads"
  echo
  echo "| file | for |"
  echo "|---|---|"
  for i in "${!names[@]}"; do
    echo "| \`${names[$i]}\` | ${uses[$i]} |"
  done
  echo
  echo "### Checking the downloads"
  echo
  echo "\`sha256sum -c SHA256SUMS\` (on Windows, \`certutil -hashfile FILE SHA256\`) compares each download with its sum."
  if [[ -n "${TAJNOVEC_MINISIGN_KEY:-}" ]]; then
    echo "SHA256SUMS is signed: \`minisign -Vm SHA256SUMS -p minisign.pub\`, with the minisign.pub of the project's repository."
  else
    echo "SHA256SUMS is not signed in this release."
  fi
  if [[ -n "$authenticode" ]]; then
    echo "The Windows programs and MSIs carry an Authenticode signature (the file's Properties, Digital Signatures)."
  else
    echo "The Windows programs and MSIs are not signed: on a first start, SmartScreen says \"Windows protected your PC\"; choose \"More info\", then \"Run anyway\"."
  fi
} >"$release/RELEASE-NOTES.md"
echo "release: Tajnovec $version, $signatures, in $release:"
ls -l "$release"
