#!/usr/bin/env bash
# Inspects the Windows downloads of one architecture without running them:
# the zip holds the program, the README and the licence, in name order; the MSI is for the
# right platform, installs per user, carries the fixed upgrade code, the
# program, the licence and a Start-menu shortcut, and refuses, in Czech,
# Windows older than the program runs on.
# Usage: check-downloads.sh PACKAGE.zip PACKAGE.msi x64|x86 UPGRADE_CODE MIN_VERSION_NT
set -euo pipefail
zip=$1 msi=$2 arch=$3 upgrade_code=$4 min_version_nt=$5
fail() { echo "downloads: FAIL: $*" >&2; exit 1; }
# Piped output is searched with grep >/dev/null, not grep -q: grep -q stops
# reading at the first match, and under pipefail the writer's SIGPIPE fails
# the check at random.

listing=$(unzip -Z1 "$zip")
# In name order, whatever order the build's file system listed them in: the
# same files give the same zip on any file system.
[[ "$listing" == "$(LC_ALL=C sort <<<"$listing")" ]] || fail "the zip's entries are not in name order: $listing"
for file in Tajnovec.exe README.txt LICENSE.txt; do
  grep -q "/$file\$" <<<"$listing" || fail "$file missing from $(basename "$zip")"
done
readme=$(unzip -p "$zip" '*/README.txt')
if ! grep -q 'Nejde o šifrování' <<<"$readme" || ! grep -q 'This is not encryption' <<<"$readme"; then
  fail "the README does not say, in Czech and English, that this is not encryption"
fi
grep -q 'Windows Vista' <<<"$readme" || fail "the README does not say which Windows the program runs on"
unzip -p "$zip" '*/LICENSE.txt' | grep 'MIT License' >/dev/null || fail "the licence in the zip is not the MIT licence"

summary=$(msiinfo suminfo "$msi")
platform=$([[ "$arch" == x64 ]] && echo x64 || echo Intel)  # what the MSI calls the platform
grep -q "Template: $platform;" <<<"$summary" || fail "the MSI is not for $arch: $(grep Template <<<"$summary")"
properties=$(msiinfo export "$msi" Property)
grep -q "UpgradeCode.{$upgrade_code}" <<<"$properties" || fail "upgrade code is not {$upgrade_code}"
grep -q "ProductLanguage.1029" <<<"$properties" || fail "the MSI's language is not Czech"
grep -q "ALLUSERS" <<<"$properties" && fail "the MSI installs for all users, not per user"
msiinfo export "$msi" File | grep 'Tajnovec.exe' >/dev/null || fail "the MSI has no Tajnovec.exe"
msiinfo export "$msi" File | grep 'LICENSE.txt' >/dev/null || fail "the MSI has no licence"
msiinfo export "$msi" Shortcut | grep 'ProgramMenuFolder' >/dev/null || fail "the MSI makes no Start-menu shortcut"
launch_conditions=$(msiinfo export "$msi" LaunchCondition | tr -d '\r')
condition=$(grep VersionNT <<<"$launch_conditions" || true)
[[ "$condition" == "Installed OR VersionNT >= $min_version_nt"$'\t'"Tajnovec vyžaduje Windows Vista nebo vyšší." ]] \
  || fail "the MSI's launch condition is not Windows $min_version_nt and later with a Czech message: '$condition'"
echo "downloads: PASS ($arch: $(basename "$zip"), $(basename "$msi"))"
