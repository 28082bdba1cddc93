#!/usr/bin/env bash
# Reads the Czech README with Debian's Czech dictionary (hunspell-cs): every
# word must be in it, or in the short list of accepted words beside this
# script (the program's name, product names, technical terms). Code, web
# addresses and link targets are not Czech prose and are left out.
# Usage: check-czech.sh README.cs.md
set -euo pipefail
here=$(dirname "$0")
dictionary=/usr/share/hunspell/cs_CZ
[[ -f "$dictionary.dic" ]] || { echo "czech: FAIL: no Czech dictionary (apt-get install hunspell-cs)" >&2; exit 1; }
# shellcheck disable=SC2016 # the backticks are Markdown's, for sed to match
prose=$(sed '/^```/,/^```/d' "$1" \
  | sed -E 's/`[^`]*`//g; s/\]\([^)]*\)/]/g; s#https?://[^ ]*##g')
# The prose is UTF-8, whatever the dictionary's own encoding (ISO 8859-2 in
# Debian 12, UTF-8 in 13); in a UTF-8 locale, so that words are not split at
# letters outside ASCII.
unknown=$(LC_ALL=C.UTF-8 hunspell -i UTF-8 -d "$dictionary" -p "$here/czech-words.txt" -l <<<"$prose" | sort -u)
if [[ -n "$unknown" ]]; then
  echo "czech: FAIL: not in the Czech dictionary nor in $here/czech-words.txt:" >&2
  mapfile -t words <<<"$unknown"
  printf '  %s\n' "${words[@]}" >&2
  exit 1
fi
echo "czech: PASS, $(wc -w <<<"$prose") words of $1"
