# Steps shared by the benchmarks of the running programs (tools/bench-idle, tools/bench-start,
# tools/bench-memory): the build folder and targets, the set-up of a run, the helper programs,
# finding the Linux processes of a Wine program and of our wineserver, starting and quitting the
# program, and medians. Sourced first by each script; it sources tools/lib.sh.

bench_here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export KVA_BUILD=${KVA_BUILD:-$bench_here/../build-bench-wine}
export KVA_TARGETS=${KVA_TARGETS:-KVA4410 KVA-4410 Pellum KavloIMG sim_all dist_files}
. "$bench_here/lib.sh"
# Nothing outside the tests reads the simulated adapter's call journal; without it the
# program's memory is its own (sim/README.md).
export SIMAIR_JOURNAL=${SIMAIR_JOURNAL:-off}

BENCH_PID=""

# Builds the helper programs of tools/bench.d into $KVA_BUILD/tools (BENCH_HELPERS).
bench_build_helpers() {
  BENCH_HELPERS="$KVA_BUILD/tools"
  mkdir -p "$BENCH_HELPERS"
  local source
  for source in "$KVA_ROOT"/tools/bench.d/*.c; do
    local name
    name=$(basename "$source" .c)
    case $name in
      MinimalWindow | TickingWindow) x86_64-w64-mingw32-gcc "${KVA_HELPER_CFLAGS[@]}" -mwindows -o "$BENCH_HELPERS/$name.exe" "$source" ;;
      FloorWindow) x86_64-w64-mingw32-gcc "${KVA_HELPER_CFLAGS[@]}" -mwindows -o "$BENCH_HELPERS/$name.exe" "$source" -lcomctl32 ;;
      TrayHolder) x86_64-w64-mingw32-gcc "${KVA_HELPER_CFLAGS[@]}" -mwindows -o "$BENCH_HELPERS/$name.exe" "$source" -lshell32 ;;
      *) x86_64-w64-mingw32-gcc "${KVA_HELPER_CFLAGS[@]}" -o "$BENCH_HELPERS/$name.exe" "$source" ;;
    esac
  done
}

# Starts TrayHolder.exe (one icon in the notification area for the whole run) and waits until
# the notification area has taken it (the holder then creates the file it is given).
bench_hold_tray() {
  local ready="$WINEPREFIX/tray-ready"
  rm -f "$ready"
  wine "$BENCH_HELPERS/TrayHolder.exe" "$(winepath -w "$ready" 2>/dev/null)" </dev/null >>"$KVA_BUILD/wine.log" 2>&1 &
  local _
  for _ in $(seq 600); do
    [ -e "$ready" ] && return 0
    sleep 0.05
  done
  echo "the notification area did not take the holder's icon; going on without it" >&2
}

# Lays the program's keys out as the installer leaves them, in the current prefix. What an
# earlier run stored there (the connect benchmark's profile, the radio switched off, the mode)
# would change what is measured, and a start on a stored profile of another scenario links
# nothing.
bench_installer_state() {
  wine reg delete 'HKLM\Software\ZxWLan' /f >>"$KVA_BUILD/wine.log" 2>&1 || true
  kva_install_layout
}

# The set-up every run shares: installs what is missing, builds, starts Xvfb and the wineserver
# (both ended when the script ends), lays the program folder and its keys out afresh, builds the
# helpers, holds an icon in the notification area, and makes the program folder the current one.
bench_prepare() {
  kva_ensure_packages
  kva_build
  trap bench_finish EXIT
  kva_start_xvfb
  kva_start_wine
  bench_installer_state
  bench_build_helpers
  bench_hold_tray
  cd "$KVA_BUILD/bin"
}

# The median of the numbers on standard input, one a line; "-" when there are none.
bench_median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The highest core of a list in the kernel's form ($1, such as "0-3,6,8-9"), which is sorted.
bench_last_core() { awk -F, '{ n = split($NF, range, "-"); print range[n] }' <<<"$1"; }

# The cores this script may run on, in that form. A core mask it was started under (taskset)
# holds for it, and nproc counts the cores of the mask but says nothing of which they are.
bench_allowed_cores() { awk '/^Cpus_allowed_list:/ { print $2 }' "/proc/$$/status"; }

bench_program_of() { if [ "$1" = xp ]; then echo KVA-4410.exe; else echo KVA4410.exe; fi; }

# A reading of the CPU time of process $1 for bench_cpu_ns: one "task <tid> <ns>" line per live
# thread (the scheduler's nanosecond count of /proc/<pid>/task/<tid>/schedstat) and one
# "process <ticks>" line (/proc/<pid>/stat's user and system ticks, which also hold the threads
# that have ended).
bench_cpu_reading() {
  local task
  for task in /proc/"$1"/task/*; do
    [ -r "$task/schedstat" ] || continue
    echo "task ${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0)"
  done
  awk '{ print "process", $14 + $15 }' "/proc/$1/stat"
  return 0
}

# The CPU time of the process between two bench_cpu_reading files ($1, $2) in nanoseconds: each
# live thread's nanosecond count over the period, and what the threads that ended in it took.
# Those have no count left; the process's ticks (/proc/<pid>/stat, which include them) gained
# that beyond the live threads' nanoseconds. The ticks come truncated, user and system time
# apart, so that difference is known only to two ticks (at $3 ticks a second) either way: only
# what lies beyond two ticks is counted, or a period in which no thread ended would be charged
# the rounding of the ticks (a whole tick, 0.017 % of a minute, in about one period of three).
bench_cpu_ns() {
  awk -v hz="$3" '
    FNR == NR && $1 == "task" { before[$2] = $3; next }
    FNR == NR && $1 == "process" { before_process = $2; next }
    $1 == "task" { live += $3 - ($2 in before ? before[$2] : 0); next }
    $1 == "process" { after_process = $2 }
    END {
      ended = (after_process - before_process) * 1e9 / hz - live - 2 * 1e9 / hz
      printf "%.0f\n", live + (ended > 0 ? ended : 0)
    }' "$1" "$2"
}

# The share of one core each live thread took between two bench_cpu_reading files ($1, $2) over
# $3 seconds, largest first: "<tid> <percent>" lines.
bench_thread_shares() {
  awk -v wall="$3" 'FNR == NR && $1 == "task" { before[$2] = $3; next }
    $1 == "task" { t = $3 - ($2 in before ? before[$2] : 0); if (t > 0) printf "%s %.4f\n", $2, 100 * t / 1e9 / wall }' "$1" "$2" |
    sort -k2 -rn
}

# True when Linux process $1 runs under our wineserver's prefix.
bench_in_our_prefix() {
  grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$1/environ" 2>/dev/null
}

# The Linux process that runs the Windows program $1 (a file name, run without arguments),
# below our wineserver's prefix.
bench_find_program() {
  local pid pattern=${1//./\\.}
  for pid in $(pgrep -u "$(id -u)" -f "$pattern" || true); do
    if tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q "[\\/]$pattern *\$\|^$pattern *\$"; then
      if bench_in_our_prefix "$pid"; then
        echo "$pid"
        return 0
      fi
    fi
  done
  return 1
}

# "<VmRSS kB> <RssAnon kB>" of Linux process $1: its resident memory and the anonymous part of it,
# which holds what Wine reports as the program's private bytes.
bench_memory_kb() { awk '/^VmRSS:/ { r = $2 } /^RssAnon:/ { a = $2 } END { print r, a }' "/proc/$1/status"; }

bench_find_wineserver() {
  local pid
  for pid in $(pgrep -u "$(id -u)" -x "wineserver(64)?" || true); do
    if bench_in_our_prefix "$pid"; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# Starts program $1 of the current folder in the background; BENCH_PID its Linux process.
bench_start_program() {
  BENCH_PID=""
  wine "./$1" >>"$KVA_BUILD/wine.log" 2>&1 &
  local _
  for _ in $(seq 200); do
    BENCH_PID=$(bench_find_program "$1" || true)
    [ -n "$BENCH_PID" ] && return 0
    sleep 0.05
  done
  echo "$1 did not start (see $KVA_BUILD/wine.log)" >&2
  exit 2
}

# Waits up to $1 seconds for process $2 to end; 0 when it did.
bench_wait_end() {
  local deadline
  deadline=$(awk -v now="$(date +%s.%N)" -v s="$1" 'BEGIN { printf "%.3f", now + s }')
  while kill -0 "$2" 2>/dev/null; do
    awk -v now="$(date +%s.%N)" -v d="$deadline" 'BEGIN { exit !(now > d) }' && return 1
    sleep 0.01
  done
  return 0
}

# Asks program $1 to quit the way a user would (a second start with /Q) and waits for its end.
bench_quit_program() {
  wine "./$1" /Q >>"$KVA_BUILD/wine.log" 2>&1 || true
  if [ -n "$BENCH_PID" ] && ! bench_wait_end 30 "$BENCH_PID"; then
    echo "$1 did not end after /Q; ended by signal" >&2
    kill "$BENCH_PID" 2>/dev/null || true
  fi
  BENCH_PID=""
}

bench_finish() {
  if [ -n "$BENCH_PID" ] && kill -0 "$BENCH_PID" 2>/dev/null; then kill "$BENCH_PID" 2>/dev/null || true; fi
  kva_stop_all
}

# The adapter's starts of one run of tools/replug-memory, cycle by cycle, from the program's
# benchmark marks (the file $1 of KVA_BENCH_TIMING): "start: driver library start" before each
# start of the driver library, "start: driver library started" after each that succeeded. $2 is
# the start of the scenario's clock (milliseconds since 1970), $3 the first unplug, $4 the length
# of a cycle (both in milliseconds of that clock) and $5 the number of cycles. Cycle 0 is the time
# before the first unplug; cycle k runs from its unplug to the next (the last to the end). Prints
# one line a cycle: "<cycle> <starts begun> <starts made> <ms from the cycle's beginning to its
# first start made, or -1>". What an unplug or replug brings about comes after it, so a start
# falls into the cycle of the replug that brought it unless it took longer than the rest of the
# cycle.
bench_replug_starts() {
  awk -v launch="$2" -v first="$3" -v cycle="$4" -v n="$5" '
    function cycle_of(ms) { return ms < first ? 0 : (int((ms - first) / cycle) + 1 > n ? n : int((ms - first) / cycle) + 1) }
    function begin_of(k) { return k == 0 ? 0 : first + (k - 1) * cycle }
    {
      sub(/\r$/, "")
      ms = $1 - launch; $1 = ""; step = substr($0, 2)
      if (step == "start: driver library start") begun[cycle_of(ms)]++
      else if (step == "start: driver library started") {
        k = cycle_of(ms)
        if (!(k in at)) at[k] = ms - begin_of(k)
        made[k]++
      }
    }
    END { for (k = 0; k <= n; k++) printf "%d %d %d %d\n", k, begun[k] + 0, made[k] + 0, (k in at) ? at[k] : -1 }' "$1"
}
