#!/usr/bin/env bash
# Lets the kernel start 32-bit x86 programs through the 32-bit root's static
# qemu-i386, by a binfmt_misc entry of its own, tajnovec-i386-ID. The entry
# is opened with the flag F, so the emulator is found from inside the root as
# well. Each run adds one and takes its own away, since the entries are the
# kernel's, not a namespace's: two runs at once (make test beside make
# test-debian-13) each keep theirs, and either that matches serves. What this
# adds (the mount of binfmt_misc, the entry) it notes in STATE, and `remove`
# takes away only that.
# Usage: i386-binfmt.sh add ROOT STATE   |   i386-binfmt.sh remove STATE
set -euo pipefail
fail() { echo "i386-binfmt: $*" >&2; exit 1; }

binfmt=/proc/sys/fs/binfmt_misc
entries=tajnovec-i386-
# An i386 ELF executable or shared object, as qemu's own registration has it.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

add() {  # ROOT STATE
  local root=$1 state=$2
  : >"$state"
  if [[ ! -e $binfmt/register ]]; then
    mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null \
      || fail "cannot mount binfmt_misc at $binfmt (run as root, on a kernel with binfmt_misc): 32-bit programs cannot be started"
    echo mounted >>"$state"
  fi
  [[ -x "$root/usr/bin/qemu-i386" ]] || fail "no emulator at $root/usr/bin/qemu-i386: make the root with roots/root.sh make win32"
  # Not a process id, which a run in a PID namespace of its own may share.
  local id
  read -r id </proc/sys/kernel/random/uuid
  printf ':%s:M::%s:%s:%s:F' "$entries$id" "$magic" "$mask" "$root/usr/bin/qemu-i386" >"$binfmt/register" 2>/dev/null \
    || fail "cannot register the i386 emulator with binfmt_misc at $binfmt: 32-bit programs cannot be started"
  echo "registered $entries$id" >>"$state"
}

remove() {  # STATE
  local state=$1
  [[ -f "$state" ]] || return 0
  local entry
  entry=$(sed -n 's/^registered //p' "$state")
  if [[ -n "$entry" && -e "$binfmt/$entry" ]]; then echo -1 >"$binfmt/$entry"; fi
  # Unmounted only where no other run's entry is left in it.
  if grep -qx mounted "$state" && ! compgen -G "$binfmt/$entries*" >/dev/null; then
    umount "$binfmt" 2>/dev/null || true
  fi
  rm -f "$state"
}

case "${1:-}" in
  add) add "${2:?root}" "${3:?state file}" ;;
  remove) remove "${2:?state file}" ;;
  *) fail "usage: i386-binfmt.sh add ROOT STATE | remove STATE" ;;
esac
