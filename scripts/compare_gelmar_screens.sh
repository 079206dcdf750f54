#!/bin/bash
# compare_gelmar_screens.sh OLD_BIN NEW_BIN OUT [MODEL]
#
# Drives two builds of the Gelmar program (OLD_BIN and NEW_BIN are their
# bin/ folders) through the same sequence of clicks and keys under a virtual
# X server with the openbox window manager, takes a screenshot of the whole
# screen after each step and compares the two series pixel by pixel.
#
# The sequence: open MODEL (default examples/wall.glm) from the command
# line; the 3D view with Show Materials, Show Transparent and Show BCs;
# Calc System and the temperatures; Graphic Output in perspective (materials,
# then temperatures) and as the section Ymin with isothermal lines; Text
# Output with the time step results, the input data and the corner nodes;
# back in the 3D view, Show Materials and Show Temperatures again.
#
# Screenshots go to OUT/old/ and OUT/new/, difference pictures of the pairs
# that differ to OUT/diff/, the table of results to OUT/result.txt. The
# model is copied to the same scratch path for both runs, and each run has a
# fresh HOME, so that neither window titles nor saved settings differ.
#
# Needs Xvfb, openbox, xdotool and ImageMagick (import, compare). The click
# positions are those of a 1280x1024 screen with Qt's default style and the
# English menus; a change of the menus means new positions. Look at the
# screenshots before trusting a comparison: a click that missed its item
# gives two equal but meaningless pictures.
set -u

if [ $# -lt 3 ]; then
  sed -n '2,4p' "$0"
  exit 2
fi
OLD_BIN=$(cd "$1" && pwd)
NEW_BIN=$(cd "$2" && pwd)
OUT=$3
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
MODEL=${4:-$(cd "$(dirname "$0")/.." && pwd)/examples/wall.glm}
MODEL_NAME=$(basename "$MODEL")
DISPLAY_NUM=${DISPLAY_NUM:-38}
WORK=$OUT/work
# Seconds to wait after a command before the screenshot.
SETTLE=${SETTLE:-2}

XVFB_PID=
WM_PID=
APP_PID=

stop_all()
{
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  APP_PID= WM_PID= XVFB_PID=
}
trap stop_all EXIT

click() # X Y: click at a screen position, then park the pointer
{
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
  xdotool mousemove 1275 1018
}

menu() # MENU_X MENU_Y ITEM_X ITEM_Y: open a menu of the menu bar and choose an item
{
  click "$1" "$2"
  sleep 0.8
  click "$3" "$4"
  sleep "$SETTLE"
}

shot() # NAME
{
  import -window root "$SHOTS/$1.png"
  echo "  $1"
}

wait_window() # NAME_PATTERN
{
  for _ in $(seq 1 60); do
    xdotool search --name "$1" > /dev/null 2>&1 && return 0
    sleep 0.5
  done
  echo "no window named $1" >&2
  return 1
}

exit_window() # File > Exit of the active window
{
  xdotool key alt+f
  sleep 0.7
  xdotool key x
  sleep "$SETTLE"
}

run_side() # SIDE BIN
{
  local side=$1 bin=$2
  SHOTS=$OUT/$side
  rm -rf "$SHOTS" "$WORK" "$OUT/home-$side"
  mkdir -p "$SHOTS" "$WORK" "$OUT/home-$side"
  cp "$MODEL" "$WORK/$MODEL_NAME"
  echo "$side: $bin/gelmar"

  Xvfb ":$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp > "$OUT/xvfb-$side.log" 2>&1 &
  XVFB_PID=$!
  sleep 2
  export DISPLAY=":$DISPLAY_NUM"
  openbox > "$OUT/openbox-$side.log" 2>&1 &
  WM_PID=$!
  sleep 2
  (cd "$WORK" && HOME=$OUT/home-$side XDG_CONFIG_HOME=$OUT/home-$side/.config \
     exec "$bin/gelmar" "$WORK/$MODEL_NAME") > "$OUT/gelmar-$side.log" 2>&1 &
  APP_PID=$!
  wait_window "GELMAR - $MODEL_NAME" || return 1
  # The splash screen shows for 3.5 s.
  sleep 6
  xdotool mousemove 1275 1018
  sleep 1

  # The 3D view (main menu: View at 205,27; Calculation at 266,27).
  shot 01-view3d-materials
  menu 205 27 267 292; shot 02-view3d-transparent
  menu 205 27 243 315; shot 03-view3d-bcs
  menu 266 27 295 160; sleep 3; shot 04-view3d-after-calc

  # Graphic Output (its menus: Projection at 140,28; View at 248,28).
  menu 266 27 303 228
  wait_window "Graphic Output" || return 1
  sleep 2
  shot 05-graphic-perspective-materials
  menu 248 28 309 205; shot 06-graphic-perspective-temperatures
  menu 140 28 228 115; shot 07-graphic-section-ymin-temperatures
  menu 248 28 307 93; shot 08-graphic-section-ymin-isotherms
  exit_window

  # Text Output (its View menu at 97,28).
  menu 266 27 294 250
  wait_window "Text Output" || return 1
  sleep 2
  shot 09-text-results
  menu 97 28 139 49; shot 10-text-input-data
  menu 97 28 148 95; shot 11-text-corner-nodes
  exit_window

  # Back in the 3D view.
  menu 205 27 259 270; shot 12-view3d-materials-again
  menu 205 27 274 336; shot 13-view3d-temperatures

  exit_window
  for _ in $(seq 1 20); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$APP_PID" 2>/dev/null; then
    echo "  the program did not end at File Exit" >&2
  else
    wait "$APP_PID"
    echo "  exit status $?"
    APP_PID=
  fi
  ls "$WORK" > "$OUT/work-files-$side.txt"
  stop_all
}

run_side old "$OLD_BIN" || exit 1
run_side new "$NEW_BIN" || exit 1

mkdir -p "$OUT/diff"
rm -f "$OUT/diff"/*.png
: > "$OUT/result.txt"
for f in "$OUT"/old/*.png; do
  name=$(basename "$f")
  n=$(compare -metric AE "$f" "$OUT/new/$name" "$OUT/diff/$name" 2>&1 >/dev/null)
  [ "$n" = 0 ] && rm -f "$OUT/diff/$name"
  printf '%-44s %s\n' "$name" "$n" | tee -a "$OUT/result.txt"
done
cmp -s "$OUT/work-files-old.txt" "$OUT/work-files-new.txt" || echo "the runs left different files" | tee -a "$OUT/result.txt"
