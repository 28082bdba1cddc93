#!/usr/bin/env bash
# Every shell script of the source tree read by shellcheck, which follows
# what each one sources (.shellcheckrc): its .sh files and whatever else
# starts with a shell's #! line. A warning is turned off only on its own
# line, with the reason beside it.
# Usage: check-shell.sh SOURCE_DIR
set -euo pipefail
cd "$1"
scripts=()
while IFS= read -r -d '' file; do
  if [[ "$file" == *.sh ]] || head -c 80 "$file" | head -n 1 | grep -aqE '^#!(/usr)?/bin/(env )?(ba|da)?sh\b'; then
    scripts+=("$file")
  fi
done < <(find . \( -path ./build -o -path ./.git -o -name node_modules \) -prune -o -type f -print0 | sort -z)
[[ ${#scripts[@]} -gt 0 ]] || { echo "shellcheck: FAIL: no shell scripts found in $1" >&2; exit 1; }
shellcheck "${scripts[@]}"
echo "shellcheck: PASS, ${#scripts[@]} scripts"
