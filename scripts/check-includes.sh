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

programs="gelmar novelk dralo parven"
# Gelmar's topics from the bottom up.
gelmar_topics="store grid functions radiation ventilation controls solar output files editing calc"
run_state='^(RunState|WorkArrays|StaleResults|StepFilesOwner)\.h$'

breaches=0
# A topic folder of the engine that the layer order leaves out.
for dir in gelmar/model/*/; do
  topic=$(basename "$dir")
  [ "$topic" = tests ] && continue
  case " $gelmar_topics " in
    *" $topic "*) ;;
    *) echo "gelmar/model/$topic (a topic folder missing from the layer order)"; breaches=$((breaches + 1)) ;;
  esac
done

# Every include line of the C++ files under the folders, as "file:line:text",
# judged in one pass.
found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
          '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' common gelmar novelk dralo parven 2>/dev/null |
        awk -v programs="$programs" -v topics="$gelmar_topics" -v runState="$run_state" '
  BEGIN {
    n = split(programs, prog, " ")
    t = split(topics, topic, " ")
    for (i = 1; i <= t; i++) rank[topic[i]] = i
  }
  {
    hit = $0
    file = hit
    sub(/:.*/, "", file)
    target = hit
    sub(/^[^"]*"/, "", target)
    sub(/".*/, "", target)
    split(file, part, "/")
    own = part[1]
    split(target, to, "/")
    if (own == "common") {
      for (i = 1; i <= n; i++)
        if (to[1] == prog[i]) print hit " (common/ includes a program\047s folder)"
      next
    }
    for (i = 1; i <= n; i++)
      if (to[1] == prog[i] && to[1] != own) print hit " (another program\047s folder)"
    if (file !~ /^gelmar\/model\/[^\/]+\// || file ~ /\/tests\//) next
    if (target !~ /^gelmar\/model\//) next
    topicOf = part[3]
    if (!(topicOf in rank)) next
    rest = substr(target, length("gelmar/model/") + 1)
    if (topicOf == "store") {
      if (rest !~ /^store\//) print hit " (the model store includes above itself)"
      next
    }
    if (rest !~ /\//) {
      if (rest !~ runState) print hit " (a topic includes the engine owner)"
      next
    }
    split(rest, r, "/")
    if ((r[1] in rank) && rank[r[1]] > rank[topicOf]) print hit " (a lower topic includes a higher one)"
  }')
if [ -n "$found" ]; then
  echo "$found"
  breaches=$((breaches + $(wc -l <<<"$found")))
fi

if [ "$breaches" -gt 0 ]; then
  echo "$breaches include(s) break the folders' rules"
  exit 1
fi
echo "The folders' include rules hold"
