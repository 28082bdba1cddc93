#!/usr/bin/env bash
# make release's refusals, in a git copy of the source: a tree with changes, a
# version that CHANGELOG.md has no entry for, and packaging that names
# another version are each refused by name; the source as it is may be
# released.
# Usage: check-release.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "release: FAIL: $*" >&2; failures=$((failures + 1)); }

copy=$work/copy
mkdir "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
in_copy() { git -C "$copy" -c user.name=test -c user.email=test@localhost "$@"; }
in_copy init -q
in_copy add -A
in_copy commit -q -m "the source as it is"
version=$(head -n 1 "$copy/VERSION")

# case | what changes in the copy (a shell command run in it) | what the refusal says (a fixed string)
cases=(
  "a file not committed|echo draft >notes.txt|the tree has changes"
  "a change not committed|echo >>README.md|the tree has changes"
  "a version without a changelog entry|echo 9.8.7 >VERSION && git add VERSION && git commit -q -m v|CHANGELOG.md has no entry for 9.8.7"
  "not a version|echo 1.2 >VERSION && git add VERSION && git commit -q -m v|not a version like 1.2.3"
  "the Debian changelog on another version|sed -i '1s/($version)/(0.0.1)/' packaging/linux/changelog && git commit -q -am d|packaging/linux/changelog's first entry is not for $version"
  "the README on another version|sed -i 's/tajnovec_${version}_amd64/tajnovec_0.0.1_amd64/g' README.md && git commit -q -am r|README.md does not name $version's downloads"
  "the software centres' list without it|sed -i 's/<release version=\"$version\"/<release version=\"0.0.1\"/' packaging/linux/org.example.tajnovec.metainfo.xml.in && git commit -q -am m|lists no release $version"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name change says <<<"$entry"
  in_copy reset -q --hard
  in_copy clean -q -fd
  (cd "$copy" && env GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@localhost GIT_COMMITTER_NAME=test \
     GIT_COMMITTER_EMAIL=test@localhost sh -c "$change") || { fail "$name: the change did not apply"; continue; }
  if "$copy/scripts/make-release.sh" --check >"$work/out" 2>"$work/err"; then
    fail "$name: not refused"
  elif ! grep -qF -e "$says" "$work/err"; then
    fail "$name: the refusal does not say '$says': $(cat "$work/err")"
  else
    echo "release: ok: $name refused"
  fi
  in_copy reset -q --hard "$(in_copy rev-list --max-parents=0 HEAD)"
  in_copy clean -q -fd
done
"$copy/scripts/make-release.sh" --check >"$work/out" 2>&1 || fail "the source as it is was refused: $(cat "$work/out")"
grep -qF "may be released, unsigned" "$work/out" || fail "without keys, not said to be unsigned: $(cat "$work/out")"

# The keys: refused before anything is built where they cannot serve.
touch "$work/cert.pem" "$work/key.pem" "$work/minisign.key"
# case | the environment make-release.sh runs with | what it says (a fixed string)
key_cases=(
  "a certificate without its key|TAJNOVEC_SIGNING_CERT=$work/cert.pem|go together"
  "a key without its certificate|TAJNOVEC_SIGNING_KEY=$work/key.pem|go together"
  "a key file that is not there|TAJNOVEC_MINISIGN_KEY=$work/none.key|which cannot be read"
  "a certificate file that is not there|TAJNOVEC_SIGNING_CERT=$work/none.pem TAJNOVEC_SIGNING_KEY=$work/key.pem|which cannot be read"
  "a minisign key the repository has no public key for|TAJNOVEC_MINISIGN_KEY=$work/minisign.key|the tree has no minisign.pub"
)
for entry in "${key_cases[@]}"; do
  IFS='|' read -r name environment says <<<"$entry"
  read -ra assignments <<<"$environment"
  if env "${assignments[@]}" "$copy/scripts/make-release.sh" --check >"$work/out" 2>"$work/err"; then
    fail "$name: not refused"
  elif ! grep -qF -e "$says" "$work/err"; then
    fail "$name: the refusal does not say '$says': $(cat "$work/err")"
  else
    echo "release: ok: $name refused"
  fi
done
echo "untrusted comment: a public key" >"$copy/minisign.pub"
in_copy add minisign.pub
in_copy commit -q -m "the public key"
env TAJNOVEC_SIGNING_CERT="$work/cert.pem" TAJNOVEC_SIGNING_KEY="$work/key.pem" \
  TAJNOVEC_MINISIGN_KEY="$work/minisign.key" "$copy/scripts/make-release.sh" --check >"$work/out" 2>&1 \
  || fail "every key given was refused: $(cat "$work/out")"
grep -qF "signed: Authenticode and minisign" "$work/out" || fail "with every key, not said to be signed: $(cat "$work/out")"
[[ $failures == 0 ]] || exit 1
echo "release: PASS"
