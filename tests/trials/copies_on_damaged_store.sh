#!/usr/bin/env bash
# Several copies of windsock-sim start at the same moment on a store that is not a readable
# store. One of them must move it aside, byte for byte, and every copy must then keep every save
# in the one new store: afterwards a further copy reads all of them, and no copy logged a save it
# could not make or a store it could not open.
# Usage: copies_on_damaged_store.sh SIM WORKDIR TRIALS COPIES
set -uo pipefail
sim=$1 work=$2 trials=$3 copies=$4
rm -rf "$work" && mkdir -p "$work"

saves=25
failed=0
for ((t = 1; t <= trials; t++)); do
  store=$work/prefs.db
  rm -f "$store" "$store"-* "$store".corrupt-*
  head -c 8192 /dev/urandom >"$store"
  cp "$store" "$work/damaged.db"
  pids=()
  for ((c = 1; c <= copies; c++)); do
    for ((n = 1; n <= saves; n++)); do echo "set pref c$c.k$n int $n"; done >"$work/c$c.scn"
    rm -f "$work/c$c.log"
    "$sim" --quiet --prefs "$store" --log "$work/c$c.log" "$work/c$c.scn" >"$work/c$c.out" 2>&1 &
    pids+=($!)
  done
  problem=""
  for ((c = 1; c <= copies; c++)); do
    wait "${pids[$((c - 1))]}" || problem="copy $c exited with $?"
  done
  for ((c = 1; c <= copies; c++)); do
    for ((n = 1; n <= saves; n++)); do echo "expect pref.c$c.k$n == $n"; done
  done >"$work/check.scn"
  "$sim" --quiet --prefs "$store" "$work/check.scn" >"$work/check.out" 2>&1 ||
    problem="$(grep -c "FAIL" "$work/check.out") of $((copies * saves)) saves lost: $(tail -3 "$work/check.out")"
  grep -l "could not\|last for this run" "$work"/c*.log >/dev/null 2>&1 &&
    problem="a copy could not use the store"
  moved=$(grep -l "moved it to" "$work"/c*.log 2>/dev/null | wc -l)
  [ "$moved" -eq 1 ] || problem="$moved copies moved a store aside"
  [ -e "$store.corrupt-2" ] && problem="the new store was moved aside too"
  cmp -s "$store.corrupt-1" "$work/damaged.db" || problem="the file kept aside is not the damaged one"
  if [ -n "$problem" ]; then
    failed=$((failed + 1))
    echo "trial $t: $problem"
    cat "$work"/c*.log "$work/check.out" | head -40
  fi
done
echo "$copies copies on a damaged store: $trials trials, $failed lost a save or moved the wrong file"
[ $failed -eq 0 ]
