#!/usr/bin/env bash
# Checks bench_cpu_ns (tools/bench.d/lib.sh), the idle benchmark's CPU time of a process between
# two readings, on made-up readings at 100 ticks a second: the live threads' nanoseconds count
# exactly, the rounding of the process's ticks adds nothing, and the threads that ended in the
# period are counted to within the ticks' resolution. Exits with 1 on a wrong answer.
. "$(dirname "$0")/table_check.sh"

# check <name> <before> <after> <lowest ms> <highest ms>: the readings are ";"-separated lines.
check() {
  local name=$1 low=$4 high=$5 ns
  tr ';' '\n' <<<"$2" >"$work/before"
  tr ';' '\n' <<<"$3" >"$work/after"
  ns=$(bench_cpu_ns "$work/before" "$work/after" 100)
  if [ -z "$ns" ] || ! awk -v ns="$ns" -v lo="$low" -v hi="$high" 'BEGIN { exit !(ns >= lo * 1e6 && ns <= hi * 1e6) }'; then
    echo "FAILED $name: ${ns:-nothing} ns, wanted $low to $high ms"
    failed=1
  else
    echo "ok     $name: $ns ns"
  fi
}

check "a quiet period" \
  "task 1 1000000000;task 2 500000000;process 150" \
  "task 1 1000000000;task 2 500000000;process 150" 0 0
check "the ticks' rounding adds nothing" \
  "task 1 1000000000;task 2 500000000;process 150" \
  "task 1 1003000000;task 2 500000000;process 151" 3 3
check "two ticks of rounding either way" \
  "task 1 1000000000;task 2 509000000;process 150" \
  "task 1 1002000000;task 2 511000000;process 152" 4 4
check "a thread that started counts whole" \
  "task 1 1000000000;process 100" \
  "task 1 1001000000;task 7 40000000;process 104" 41 41
check "a thread that ended counts to two ticks" \
  "task 1 1000000000;task 2 500000000;process 150" \
  "task 1 1003000000;process 209" 567 590
check "a thread that came and went unseen counts" \
  "task 1 1000000000;process 100" \
  "task 1 1001000000;process 111" 81 101

exit $failed
