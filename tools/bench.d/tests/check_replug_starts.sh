#!/usr/bin/env bash
# Checks bench_replug_starts (tools/bench.d/lib.sh), tools/replug-memory's count of the adapter's
# starts cycle by cycle, on made-up benchmark marks of a run whose scenario clock started at
# 1000000 ms, with the first unplug at +15000 ms and three cycles of 12000 ms: each start falls in
# the cycle its replug belongs to, a start begun but not made counts as begun only, other marks
# count for nothing, and a cycle without a start says so. Exits with 1 on a wrong answer.
. "$(dirname "$0")/table_check.sh"

# check <name> <marks> <wanted>: the marks are ";"-separated "<ms of the clock> <step>" lines
# (written as the program writes them, with CR LF and the time since 1970); the wanted lines are
# "<cycle> <begun> <made> <ms into the cycle>", ";"-separated.
check() {
  local name=$1 got wanted
  tr ';' '\n' <<<"$2" | awk 'NF { ms = $1; $1 = ""; printf "%d%s\r\n", ms + 1000000, $0 }' >"$work/marks"
  got=$(bench_replug_starts "$work/marks" 1000000 15000 12000 3 | tr '\n' ';')
  wanted="$3;"
  if [ "$got" != "$wanted" ]; then
    echo "FAILED $name: got \"$got\", wanted \"$wanted\""
    failed=1
  else
    echo "ok     $name"
  fi
}

every="900 start: driver library start;1000 start: driver library started"
every+=";20000 start: driver library start;20500 start: driver library started"
every+=";32000 start: driver library start;32400 start: driver library started"
every+=";44000 start: driver library start;44600 start: driver library started"

check "a start at the launch and after each replug" "$every" \
  "0 1 1 1000;1 1 1 5500;2 1 1 5400;3 1 1 5600"
check "other marks count for nothing" \
  "100 start: program entry;$every;20700 start: skin window first paint;50000 quit: close request" \
  "0 1 1 1000;1 1 1 5500;2 1 1 5400;3 1 1 5600"
check "a replug that brought no start" \
  "900 start: driver library start;1000 start: driver library started;20000 start: driver library start;20500 start: driver library started;44000 start: driver library start;44600 start: driver library started" \
  "0 1 1 1000;1 1 1 5500;2 0 0 -1;3 1 1 5600"
check "a start begun and failed is begun only" \
  "900 start: driver library start;1000 start: driver library started;20000 start: driver library start;32000 start: driver library start;32400 start: driver library started;44000 start: driver library start;44600 start: driver library started" \
  "0 1 1 1000;1 1 0 -1;2 1 1 5400;3 1 1 5600"
check "no start at all" \
  "100 start: program entry" \
  "0 0 0 -1;1 0 0 -1;2 0 0 -1;3 0 0 -1"
check "just before and just at an unplug" \
  "1000 start: driver library started;26999 start: driver library started;27000 start: driver library started" \
  "0 0 1 1000;1 0 1 11999;2 0 1 0;3 0 0 -1"
check "after the last unplug is the last cycle" \
  "1000 start: driver library started;44600 start: driver library started;90000 start: driver library started" \
  "0 0 1 1000;1 0 0 -1;2 0 0 -1;3 0 2 5600"
check "two starts in one cycle count as two, the first timed" \
  "1000 start: driver library started;20500 start: driver library started;22000 start: driver library started" \
  "0 0 1 1000;1 0 2 5500;2 0 0 -1;3 0 0 -1"

exit $failed
