#!/usr/bin/env bash
# Kills a saving windsock-sim with SIGKILL at a random moment, again and again. The script
# prints each value right after saving it, so every printed value was acknowledged; after the
# kill the store must open cleanly (no line about it in the log) and hold at least that value.
# Every fifth trial starts from no store at all, so kills also land while the file is created.
# Usage: kill_while_saving.sh SIM WORKDIR TRIALS
set -uo pipefail
sim=$1 work=$2 trials=$3
rm -rf "$work" && mkdir -p "$work"

script=$work/save.scn
for ((n = 1; n <= 20000; n++)); do
  echo "set pref counter int $n"
  echo "set pref Sound string s$n"
  echo "print pref.counter"
done >"$script"

lost=0 acknowledged=0
RANDOM=14
for ((t = 1; t <= trials; t++)); do
  store=$work/prefs.db
  if ((t % 5 == 1)); then
    rm -f "$store" "$store-wal" "$store-shm"
  fi
  "$sim" --prefs "$store" "$script" >"$work/out.txt" 2>/dev/null &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 800 + 5)))"
  kill -KILL $pid
  wait $pid 2>/dev/null
  # The last whole line is the last acknowledged save; a line cut by the kill does not count.
  last=$(grep -o 'pref.counter = [0-9]*$' "$work/out.txt" | tail -n 1 | grep -o '[0-9]*$')
  last=${last:-0}
  acknowledged=$((acknowledged + last))
  rm -f "$work/check.log"
  printf 'expect pref.counter >= %d\nexpect pref.Sound != ""\n' "$last" >"$work/check.scn"
  if ((last == 0)); then
    echo "frames 1" >"$work/check.scn"
  fi
  "$sim" --quiet --prefs "$store" --log "$work/check.log" "$work/check.scn" >"$work/check.out" 2>&1
  status=$?
  if [ $status -ne 0 ] || grep -q 'Preferences:' "$work/check.log"; then
    lost=$((lost + 1))
    echo "trial $t: killed after $last acknowledged saves, then (exit $status):"
    cat "$work/check.out" "$work/check.log"
  fi
done
echo "kill while saving: $trials trials, $acknowledged acknowledged saves, $lost trials lost one or found a damaged store"
[ $lost -eq 0 ]
