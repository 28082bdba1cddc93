#!/usr/bin/env bash
# scripts/install-deps.sh as each kind of user meets it, with stand-ins for
# dpkg-query, id, sudo and apt-get on the PATH that record what they were
# asked: root installs; a user with sudo installs through it; a user who may
# not is told the packages and the command, and nothing is run. And the
# tasks' sets: each command's packages are those of the commands it builds on.
# Usage: check-install-deps.sh SOURCE_DIR
set -euo pipefail
script=$1/scripts/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "install-deps: FAIL: $*" >&2; failures=$((failures + 1)); }

# The sets: every task's list within make test's, and each within the next.
for task in run package check windows web release test fresh-debian; do
  "$script" --list "$task" >"$work/$task.list" || fail "--list $task failed"
done
within() {  # SMALLER LARGER
  local extra
  extra=$(comm -23 "$work/$1.list" "$work/$2.list")
  [[ -z "$extra" ]] || fail "make $1 installs what make $2 does not: $extra"
}
within run package
within package check
for task in check windows web release fresh-debian; do within "$task" test; done
for task in package windows web; do within "$task" release; done
"$script" --list screenshots >"$work/screenshots.list" || fail "--list screenshots failed"
within test screenshots
grep -qx shellcheck "$work/check.list" || fail "make check does not install shellcheck, which it runs"
for package in wine64 chromium mmdebstrap; do
  ! grep -qx "$package" "$work/package.list" || fail "make package installs $package, which only the tests need"
  ! grep -qx "$package" "$work/windows.list" || fail "make windows installs $package, which only the tests need"
done

# case | uid | what sudo -n true answers (none: no sudo) | groups | installed (all or none) | status |
#   what is run (a regex over the stand-ins' log, or "nothing") | what stderr says (a regex)
cases=(
  "root installs|0|none|root|none|0|^apt-get install .*cmake|"
  "a user with sudo without a password installs through it|1000|0|users|none|0|^sudo env DEBIAN_FRONTEND=noninteractive apt-get install .*cmake|"
  "a user who may not use sudo is told what and how|1000|1|users|none|1|nothing|apt-get install --no-install-recommends .*cmake"
  "a user without sudo is told what and how|1000|none|users|none|1|nothing|installing them needs root"
  "nothing is missing: nothing is run|1000|none|users|all|0|nothing|"
)
run_case() {  # ENTRY
  local name uid sudo_answer groups installed status ran says
  IFS='|' read -r name uid sudo_answer groups installed status ran says <<<"$1"
  local bin=$work/bin log=$work/log
  rm -rf "$bin" "$log"
  mkdir "$bin"
  touch "$log"
  # dpkg-query answers for every package it is asked about, or for none.
  if [[ $installed == all ]]; then
    # shellcheck disable=SC2016 # the stand-in's own variables, for it to expand
    printf '#!/bin/sh\nfor p in "$@"; do case $p in -*) ;; *) echo "$p install ok installed";; esac; done\n' >"$bin/dpkg-query"
  else
    printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
  fi
  # shellcheck disable=SC2016 # the stand-in's own variables, for it to expand
  printf '#!/bin/sh\ncase $1 in -u) echo %s;; -nG) echo %s;; *) exec /usr/bin/id "$@";; esac\n' "$uid" "$groups" >"$bin/id"
  printf '#!/bin/sh\necho "apt-get $*" >>"%s"\n' "$log" >"$bin/apt-get"
  if [[ $sudo_answer != none ]]; then
    # shellcheck disable=SC2016 # the stand-in's own variables, for it to expand
    printf '#!/bin/sh\n[ "$1 $2" = "-n true" ] && exit %s\necho "sudo $*" >>"%s"\n' "$sudo_answer" "$log" >"$bin/sudo"
  fi
  chmod +x "$bin"/*
  local got=0
  env -i PATH="$bin:/usr/bin:/bin" "$script" package >"$work/out" 2>"$work/err" </dev/null || got=$?
  if [[ $got != "$status" ]]; then
    fail "$name: status $got, not $status: $(cat "$work/err")"
  elif [[ $ran == nothing && -s "$log" ]]; then
    fail "$name: ran $(cat "$log")"
  elif [[ $ran != nothing ]] && ! grep -qE -e "$ran" "$log"; then
    fail "$name: did not run /$ran/, but: $(cat "$log")"
  elif [[ -n $says ]] && ! grep -qE -e "$says" "$work/err"; then
    fail "$name: stderr does not say /$says/: $(cat "$work/err")"
  else
    echo "install-deps: ok: $name"
  fi
}
for entry in "${cases[@]}"; do run_case "$entry"; done
[[ $failures == 0 ]] || exit 1
echo "install-deps: PASS"
