#!/usr/bin/env bash
# Checks the include rules of the folders, reading the sources only:
# - a program's files (gelmar/, novelk/, dralo/, parven/) include no other
#   program's folder: what two programs share lives in common/;
# - common/ includes no program's folder;
# - Gelmar's model store (gelmar/model/store) includes nothing of the engine's
#   topic folders or of the engine owner above them;
# - Gelmar's engine topics are layered: a topic folder of gelmar/model
#   includes only the topics below it in `gelmar_topics`, so no two topics
#   include each other; above them all sit the engine owner (Engine.h) and
#   the run state (RunState.h, WorkArrays.h, StaleResults.h,
#   StepFilesOwner.h), which a topic may still include while its functions
#   take the whole run state. A topic folder missing from the list is a
#   breach too, so the order stays whole.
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

# Gelmar's topics from the bottom up.
gelmar_topics=(store grid functions radiation ventilation controls solar output files editing calc)
run_state='(RunState|WorkArrays|StaleResults|StepFilesOwner)\.h'

topic_rank() {
  local n
  for n in "${!gelmar_topics[@]}"; do
    [ "${gelmar_topics[$n]}" = "$1" ] && { echo "$n"; return; }
  done
  echo -1
}

for dir in gelmar/model/*/; do
  topic=$(basename "$dir")
  [ "$topic" = tests ] && continue
  own=$(topic_rank "$topic")
  if [ "$own" -lt 0 ]; then
    report "gelmar/model/$topic (a topic folder missing from the layer order)"
    continue
  fi
  while IFS= read -r hit; do
    [ -z "$hit" ] && continue
    case "$hit" in */tests/*) continue ;; esac
    target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"gelmar\/model\/([^"]*)".*/\1/' <<<"$hit")
    if [[ "$target" != */* ]]; then
      [[ "$target" =~ ^$run_state$ ]] || report "$hit (a topic includes the engine owner)"
      continue
    fi
    other=$(topic_rank "${target%%/*}")
    [ "$other" -gt "$own" ] && report "$hit (a lower topic includes a higher one)"
  done < <(includes_under "$dir" | grep -E '#[[:space:]]*include[[:space:]]*"gelmar/model/' || true)
done

if [ "$breaches" -gt 0 ]; then
  echo "$breaches include(s) break the folders' rules"
  exit 1
fi
echo "The folders' include rules hold"
