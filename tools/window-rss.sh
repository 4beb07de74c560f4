#!/usr/bin/env bash
# The game's resident memory in a window: starts the store at 1280x720 on a
# virtual display with a fresh save, waits (30 s unless told), prints VmRSS
# and its parts (anonymous, files, shared) from /proc/PID/status, and ends
# the game. Usage: tools/window-rss.sh [BINARY] [SECONDS]
set -euo pipefail

binary=${1:-build/vornmart}
seconds=${2:-30}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

xvfb-run -a -s "-screen 0 1280x720x24" "$binary" --scene Game --size 1280x720 --data-dir "$data" \
  >"$data/log.txt" 2>&1 &
runner=$!

game=
for _ in $(seq 1 100); do
  for pid in $(pgrep -x "$(basename "$binary")" || true); do
    if { tr "\0" " " <"/proc/$pid/cmdline"; } 2>/dev/null | grep -q -- "--data-dir $data "; then game=$pid; fi
  done
  [ -n "$game" ] && break
  sleep 0.1
done
if [ -z "$game" ]; then
  echo "window-rss: the game did not start:" >&2
  cat "$data/log.txt" >&2
  exit 1
fi

sleep "$seconds"
grep -E '^(VmRSS|RssAnon|RssFile|RssShmem):' "/proc/$game/status"
kill "$game"
wait "$runner" || true
