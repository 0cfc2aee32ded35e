#!/bin/sh
# The game's screenshots at phone (1080 x 1920) and tablet (1536 x 2048) size, made by the real
# program headless with --script ... screenshot: the menu, level selection, a match in play with
# several balls and a falling power-up, the end screen of a won level, the shop, the daily
# rewards and the lucky wheel.
#   tools/screenshots/take_screenshots.sh [PROGRAM] [OUTPUT_DIR]
# PROGRAM defaults to build/vellomar, OUTPUT_DIR to screenshots/. Each run uses a fresh data
# folder, so what is shown is a new player's game.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
program=${1:-$root/build/vellomar}
out=${2:-$root/screenshots}
mkdir -p "$out"
# A script writes its screenshots inside the folder the game runs from: the runs start in $out.
out=$(cd "$out" && pwd)
case $program in /*) ;; *) program=$(pwd)/$program ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A copy of the assets whose first level is two blocks straight above the paddle, so a tap wins
# it with gold for the end screen.
cp -r "$root/assets" "$work/assets"
python3 - "$work/assets/config/levels/W1_L01.json" <<'PY'
import json, sys
path = sys.argv[1]
level = json.load(open(path))
empty = "." * 44
level["Grid"] = [empty] * 30 + ["." * 21 + "##" + "." * 21] + [empty] * 13
json.dump(level, open(path, "w"), indent=2)
PY

shoot() {  # size name script [program options...]
  size=$1; name=$2; script=$3; shift 3
  sed "s|@OUT@|$size-|g" "$here/$script" >"$work/$name.script"
  (cd "$out" && SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$program" --headless --size "$size" --data-dir "$work/data-$size-$name" "$@" \
    --script "$work/$name.script") >"$work/$name.log" 2>&1 || {
    cat "$work/$name.log" >&2
    echo "take_screenshots: $name at $size failed" >&2
    exit 1
  }
}

for size in 1080x1920 1536x2048; do
  shoot "$size" menus menus.script
  shoot "$size" match match.script --level 1-3
  shoot "$size" end end.script --assets "$work/assets" --level 1-1
  shoot "$size" shop shop.script --level 1-1
done
ls "$out"
