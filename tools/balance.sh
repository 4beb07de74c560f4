#!/usr/bin/env bash
# The balance table: the bot plays an hour of game time from a first launch
# at each markup, a few runs at a time, each on a fresh save, and the table
# of what it earned and why customers left comes out in Markdown.
#
#   tools/balance.sh [GAME]    (GAME defaults to build/vornmart)
#
# BALANCE_SECONDS (3600), BALANCE_JOBS (4) and BALANCE_MARKUPS change the run.
# A run that stops on a broken rule is played again on the next seed; the
# table names the seed each row comes from.
set -euo pipefail

game=${1:-build/vornmart}
seconds=${BALANCE_SECONDS:-3600}
jobs=${BALANCE_JOBS:-4}
markups=${BALANCE_MARKUPS:-"1.0 1.2 1.4 1.5 1.6 1.7"}
seeds="12345 7 11 23 42"
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

play() {
  set -o pipefail
  local markup=$1 seed data line
  for seed in $seeds; do
    data=$(mktemp -d)
    if line=$("$game" --bot --headless --seconds "$seconds" --markup "$markup" --seed "$seed" --data-dir "$data" \
      2>/dev/null | grep '^sales '); then
      rm -rf "$data"
      echo "seed $seed $line" >"$results/$markup"
      return
    fi
    rm -rf "$data"
  done
  echo "seed - failed" >"$results/$markup"
}
export -f play
export game seconds seeds results

printf '%s\n' $markups | xargs -P "$jobs" -I{} bash -c 'play {}'

# One row per markup, the fields read by name from the bot's summary line.
echo "| markup | sales | profit | profit an hour | served | closed | empty | full | price | waited | room 1 (minute) | room 2 (minute) | seed |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for m in $markups; do
  awk -v m="$m" -v s="$seconds" '{
    sub(/ turned-away /, " ")
    for (i = 1; i < NF; i += 2) f[$i] = $(i + 1)
    if (f["seed"] == "-") { print "| " m " | the bot stopped on every seed |||||||||||"; next }
    printf "| %s | %s | %s | %.0f | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", m, f["sales"], f["profit"],
      f["profit"] * 3600 / s, f["served"], f["closed"], f["empty"], f["full"], f["price"], f["waited"],
      f["room-1-minute"], f["room-2-minute"], f["seed"]
  }' "$results/$m"
done
