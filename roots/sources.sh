# shellcheck shell=bash
# Where the machine's own packages come from, for the roots that root.sh
# makes with mmdebstrap: the Debian sources its apt is configured with,
# whatever form and file apt reads them from, and its apt proxy settings, so
# that a local mirror or a proxy serves a root as it serves apt-get. No index
# is fetched to learn them.
# Sourced, not run; the caller has `fail`.

# The Debian releases a root can be made of, by codename, with their numbers.
declare -A debian_release_numbers=([bookworm]=12 [trixie]=13)

# The codename of the machine's own Debian release.
machine_release() {
  local codename
  codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
  [[ -n "$codename" && -n "${debian_release_numbers[$codename]:-}" ]] \
    || fail "this machine is not Debian ${!debian_release_numbers[*]} (its /etc/os-release says '${codename:-nothing}'), of which a root is made"
  echo "$codename"
}

# The machine's sources of its own release's main component, in the one-line
# form ("deb URI SUITE main"), with the suites of `release` in place of its
# own (bookworm-security becomes trixie-security) and `release`-backports
# added beside them where they lack it. A machine whose apt has no source for
# its own release gets a clear word.
debian_sources() {  # RELEASE
  local release=$1 own sources
  own=$(machine_release)
  # shellcheck disable=SC2016 # apt's own $(...) fields, not the shell's
  sources=$(apt-get indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' \
              | awk -v own="$own" -v release="$release" '
                  $1 == "deb" && $4 == "main" && ($3 == own || index($3, own "-") == 1) {
                    suffix = substr($3, length(own) + 1)
                    if (suffix == "" || suffix == "-updates" || suffix == "-security" || suffix == "-backports")
                      print "deb " $2 " " release suffix " main" }' | sort -u)
  grep -q -E " $release main\$" <<<"$sources" \
    || fail "the machine's apt has no source for Debian $own (suite $own, component main), from which the root is made. Add your Debian mirror for it to /etc/apt/sources.list or /etc/apt/sources.list.d/, then run apt-get update."
  if ! grep -q -E " $release-backports main\$" <<<"$sources"; then
    sources+=$'\n'$(awk -v release="$release" '$3 == release { print "deb " $2 " " release "-backports main" }' <<<"$sources")
  fi
  echo "$sources"
}

# apt's proxy settings, as the machine's apt has them, as mmdebstrap options
# in the array apt_proxy_options; http_proxy and the like in the environment
# reach apt as they are.
apt_proxy_options=()
read_apt_proxy_options() {
  local setting
  apt_proxy_options=()
  while IFS= read -r setting; do
    apt_proxy_options+=("--aptopt=$setting")
  done < <(apt-config dump | grep -E '^Acquire::(https?|ftp)::Proxy' || true)
}
