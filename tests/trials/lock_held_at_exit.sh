#!/usr/bin/env bash
# Another program holds the store's write lock while windsock-sim saves. Held briefly, the save
# lands before the runner exits, which then exits 0; held past the end of the run, the runner
# names the lost key in its log and exits 3, never 0.
# Usage: lock_held_at_exit.sh SIM WORKDIR
set -uo pipefail
sim=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
store=$work/prefs.db
failed=0

# Holds the write lock for $1 seconds, then lets go; returns once the lock is held.
hold_lock() {
  rm -f "$work/held"
  python3 - "$store" "$1" "$work/held" <<'PY' &
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN IMMEDIATE")
open(sys.argv[3], "w").close()
time.sleep(float(sys.argv[2]))
db.execute("ROLLBACK")
PY
  holder=$!
  while [ ! -e "$work/held" ]; do sleep 0.01; done
}

for seconds in 1.5 30; do
  rm -f "$store" "$store"-*
  echo "set pref Unlocked int 1" | "$sim" --quiet --prefs "$store" - >/dev/null 2>&1
  hold_lock "$seconds"
  rm -f "$work/run.log"
  echo "set pref Unlocked int 5" | "$sim" --quiet --prefs "$store" --log "$work/run.log" - \
    >"$work/run.out" 2>&1
  status=$?
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
  echo "expect pref.Unlocked == 5" | "$sim" --quiet --prefs "$store" - >/dev/null 2>&1
  landed=$?
  if [ "$seconds" = 1.5 ]; then
    if [ $status -ne 0 ] || [ $landed -ne 0 ]; then
      failed=$((failed + 1))
      echo "lock held ${seconds}s: exit $status, the save $([ $landed -eq 0 ] || echo "did not ")land"
      cat "$work/run.out" "$work/run.log"
    fi
  else
    if [ $status -ne 3 ] || ! grep -q 'could not save "Unlocked" .*it is lost' "$work/run.log" ||
       ! grep -q 'could not reach the preference store' "$work/run.out"; then
      failed=$((failed + 1))
      echo "lock held ${seconds}s: exit $status (expected 3), or the lost save not named"
      cat "$work/run.out" "$work/run.log"
    fi
  fi
done
echo "lock held at exit: $failed case(s) handled wrongly"
[ $failed -eq 0 ]
