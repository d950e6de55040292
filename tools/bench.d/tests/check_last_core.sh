#!/usr/bin/env bash
# Checks bench_last_core and bench_allowed_cores (tools/bench.d/lib.sh), which pick the core
# tools/bench-idle pins its measured part to: the highest core of the kernel's list of allowed
# cores, whether the list is a range, single cores or both, and within a core mask the script was
# started under (taskset), which nproc only counts. Exits with 1 on a wrong answer.
. "$(dirname "$0")/table_check.sh"

# check <name> <list> <wanted core>
check() {
  local got
  got=$(bench_last_core "$2")
  if [ "$got" != "$3" ]; then
    echo "FAILED $1: \"$2\" gave \"$got\", wanted $3"
    failed=1
  else
    echo "ok     $1"
  fi
}

check "every core of a machine" "0-7" 7
check "one core" "1" 1
check "two cores" "6,7" 7
check "a range, then a core" "0-3,6" 6
check "a core, then a range" "2,4-5" 5
check "ranges of more than one digit" "0-11,16-23" 23

# The list is the script's own: started under a mask of two cores below the highest it may use
# (this check's own cores), it picks the mask's last one, where counting the mask's cores would
# give core 1 (the case of "taskset -c 6,7" on a machine of 8 cores).
allowed=()
for part in $(tr ',' ' ' <"/proc/$$/status" | awk '/^Cpus_allowed_list:/ { $1 = ""; print }'); do
  allowed+=($(seq "${part%-*}" "${part#*-}"))
done
if [ ${#allowed[@]} -ge 3 ] && [ "${allowed[-2]}" -gt 1 ]; then
  mask="${allowed[-3]},${allowed[-2]}"
  got=$(taskset -c "$mask" bash -c '. "$1"; bench_last_core "$(bench_allowed_cores)"' _ "$(dirname "$0")/../lib.sh")
  if [ "$got" != "${allowed[-2]}" ]; then
    echo "FAILED under the mask $mask: core \"$got\", wanted ${allowed[-2]}"
    failed=1
  else
    echo "ok     under the mask $mask"
  fi
else
  echo "skipped under a mask: that needs three cores, this check may use ${allowed[*]}"
fi

exit $failed
