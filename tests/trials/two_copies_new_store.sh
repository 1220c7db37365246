#!/usr/bin/env bash
# Two copies of windsock-sim start at the same moment on a store file that does not exist yet.
# Each saves its own keys; afterwards a third copy must read every save of both, and neither copy
# may have logged a failed save or a store it could not write.
# Usage: two_copies_new_store.sh SIM WORKDIR TRIALS
set -uo pipefail
sim=$1 work=$2 trials=$3
rm -rf "$work" && mkdir -p "$work"

lost=0
for ((t = 1; t <= trials; t++)); do
  store=$work/trial-$t.db
  for copy in a b; do
    printf 'set pref %s.unlocked int %d\nset pref %s.sound string muted\nset pref %s.day int 17\n' \
      "$copy" "$t" "$copy" "$copy" >"$work/$copy.scn"
  done
  rm -f "$work/a.log" "$work/b.log"
  "$sim" --quiet --prefs "$store" --log "$work/a.log" "$work/a.scn" >"$work/a.out" 2>&1 &
  a=$!
  "$sim" --quiet --prefs "$store" --log "$work/b.log" "$work/b.scn" >"$work/b.out" 2>&1 &
  b=$!
  wait $a; status_a=$?
  wait $b; status_b=$?
  printf 'expect pref.a.unlocked == %d\nexpect pref.b.unlocked == %d\nexpect pref.a.sound == muted\nexpect pref.b.sound == muted\nexpect pref.a.day == 17\nexpect pref.b.day == 17\n' \
    "$t" "$t" >"$work/check.scn"
  "$sim" --quiet --prefs "$store" "$work/check.scn" >"$work/check.out" 2>&1
  status_check=$?
  if [ $status_a -ne 0 ] || [ $status_b -ne 0 ] || [ $status_check -ne 0 ] ||
     grep -q "Preferences:" "$work/a.log" "$work/b.log"; then
    lost=$((lost + 1))
    echo "trial $t: saves lost (exit $status_a, $status_b, check $status_check)"
    cat "$work/a.out" "$work/a.log" "$work/b.out" "$work/b.log" "$work/check.out"
  fi
done
echo "two copies on a new store: $trials trials, $lost lost a save"
[ $lost -eq 0 ]
