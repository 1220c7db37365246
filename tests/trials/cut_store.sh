#!/usr/bin/env bash
# Cuts the store, its WAL or both at random offsets, as a full disk or a crash of the file
# system might, then starts the game on it. The game must start; when it finds the store
# unreadable it must say so in the log and keep the cut file aside, byte for byte; and the store
# it leaves must open cleanly the next time.
# Usage: cut_store.sh SIM WORKDIR TRIALS
set -uo pipefail
sim=$1 work=$2 trials=$3
rm -rf "$work" && mkdir -p "$work"

# A store with a few hundred rows and, because the writer is killed, a WAL not yet checkpointed.
make_store() {
  local store=$1
  rm -f "$store" "$store-wal" "$store-shm"
  for ((n = 0; n < 300; n++)); do
    echo "set pref key$n string value-$n-$RANDOM$RANDOM$RANDOM$RANDOM"
  done >"$work/fill.scn"
  echo "set pref Unlocked int 7" >>"$work/fill.scn"
  echo "print pref.Unlocked" >>"$work/fill.scn"
  echo "run 60" >>"$work/fill.scn"
  rm -f "$work/fill.out"
  "$sim" --dt 0.0001 --prefs "$store" "$work/fill.scn" >"$work/fill.out" 2>&1 &
  local pid=$!
  while ! grep -q 'pref.Unlocked = 7' "$work/fill.out" 2>/dev/null; do sleep 0.01; done
  kill -KILL $pid
  wait $pid 2>/dev/null
}

cut() {
  local file=$1
  [ -f "$file" ] || return 0
  local size
  size=$(stat -c %s "$file")
  ((size > 0)) && truncate -s $(((RANDOM * 32768 + RANDOM) % size)) "$file"
}

failed=0 moved=0
RANDOM=7
for ((t = 1; t <= trials; t++)); do
  store=$work/prefs.db
  rm -f "$store".corrupt-*
  make_store "$store"
  case $((t % 3)) in
    0) cut "$store" ;;
    1) cut "$store-wal" ;;
    2) cut "$store"; cut "$store-wal" ;;
  esac
  rm -f "$store-shm"
  cp "$store" "$work/cut.db"
  rm -f "$work/cut.db-wal"
  [ -f "$store-wal" ] && cp "$store-wal" "$work/cut.db-wal"
  rm -f "$work/start.log" "$work/again.log"
  "$sim" --quiet --prefs "$store" --log "$work/start.log" --scene Mainmenu - <<<"frames 10" >"$work/start.out" 2>&1
  status=$?
  problem=""
  [ $status -eq 0 ] || problem="the game did not start (exit $status)"
  if [ -e "$store.corrupt-1" ]; then
    moved=$((moved + 1))
    grep -q "moved it to $store.corrupt-1" "$work/start.log" || problem="moved aside without saying so"
    cmp -s "$store.corrupt-1" "$work/cut.db" || problem="the file kept aside is not the cut one"
    if [ -f "$work/cut.db-wal" ]; then
      cmp -s "$store.corrupt-1-wal" "$work/cut.db-wal" || problem="its WAL was not kept beside it"
    fi
  elif grep -q 'Preferences:' "$work/start.log"; then
    problem="a line about the store, yet nothing kept aside"
  fi
  "$sim" --quiet --prefs "$store" --log "$work/again.log" - <<<"frames 1" >/dev/null 2>&1 ||
    problem="the store left behind does not open"
  grep -q 'Preferences:' "$work/again.log" && problem="the store left behind is not clean"
  if [ -n "$problem" ]; then
    failed=$((failed + 1))
    echo "trial $t: $problem"
    cat "$work/start.out" "$work/start.log"
  fi
done
echo "cut store: $trials trials, $moved found unreadable and kept aside, $failed handled wrongly"
[ $failed -eq 0 ]
