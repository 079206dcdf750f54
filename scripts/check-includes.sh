#!/usr/bin/env bash
# Checks the include rules of the folders, reading the sources only:
# - a program's files (gelmar/, novelk/, dralo/, parven/) include no other
#   program's folder: what two programs share lives in common/;
# - common/ includes no program's folder;
# - Gelmar's model store (gelmar/model/store) includes nothing of the engine's
#   topic folders or of the engine owner above them.
# Prints every breach as "file: include" and exits 1 when there is one.
# usage: check-includes.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

programs=(gelmar novelk dralo parven)
breaches=0

# Prints the include lines of the C++ files under a folder as "file:line".
includes_under() {
  grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$1" || true
}

report() {
  echo "$1"
  breaches=$((breaches + 1))
}

for own in "${programs[@]}"; do
  for other in "${programs[@]}"; do
    [ "$own" = "$other" ] && continue
    while IFS= read -r hit; do
      [ -n "$hit" ] && report "$hit (another program's folder)"
    done < <(includes_under "$own" | grep -E "#[[:space:]]*include[[:space:]]*\"$other/" || true)
  done
done

while IFS= read -r hit; do
  [ -n "$hit" ] && report "$hit (common/ includes a program's folder)"
done < <(includes_under common | grep -E "#[[:space:]]*include[[:space:]]*\"($(IFS='|'; echo "${programs[*]}"))/" || true)

while IFS= read -r hit; do
  [ -n "$hit" ] && report "$hit (the model store includes above itself)"
done < <(includes_under gelmar/model/store | grep -E '#[[:space:]]*include[[:space:]]*"gelmar/model/' |
         grep -vE '#[[:space:]]*include[[:space:]]*"gelmar/model/store/' || true)

if [ "$breaches" -gt 0 ]; then
  echo "$breaches include(s) break the folders' rules"
  exit 1
fi
echo "The folders' include rules hold"
