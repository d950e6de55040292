# Steps shared by tools/bench-idle and tools/bench-start: the helper programs, finding the Linux
# processes of a Wine program and of our wineserver, starting and quitting the program. Sourced
# after tools/lib.sh, with the Wine prefix started.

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
      MinimalWindow | TickingWindow) x86_64-w64-mingw32-gcc -O2 -mwindows -o "$BENCH_HELPERS/$name.exe" "$source" ;;
      TrayHolder) x86_64-w64-mingw32-gcc -O2 -mwindows -o "$BENCH_HELPERS/$name.exe" "$source" -lshell32 ;;
      *) x86_64-w64-mingw32-gcc -O2 -o "$BENCH_HELPERS/$name.exe" "$source" ;;
    esac
  done
}

# Starts TrayHolder.exe (one icon in the notification area for the whole run) and waits until
# the notification area shows it.
bench_hold_tray() {
  wine "$BENCH_HELPERS/TrayHolder.exe" </dev/null >>"$KVA_BUILD/wine.log" 2>&1 &
  sleep 3
}

bench_program_of() { if [ "$1" = xp ]; then echo KVA-4410.exe; else echo KVA4410.exe; fi; }

# CPU time of a process in clock ticks (user + system), from /proc.
bench_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# CPU time of each live thread of process $1 in nanoseconds (the scheduler's own count, finer
# than the clock ticks of /proc/<pid>/stat): one "<tid> <ns>" line per thread. Threads that end
# during a period are missing from the breakdown, not from bench_cpu_ticks.
bench_thread_ns() {
  local task
  for task in /proc/"$1"/task/*; do
    [ -r "$task/schedstat" ] && echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat")"
  done
  return 0
}

# The share of one core each thread took between two bench_thread_ns readings ($1, $2 files)
# over $3 seconds, largest first: "<tid> <percent>" lines. The first thread is the process's
# main (window) thread.
bench_thread_shares() {
  awk -v wall="$3" 'FNR == NR { before[$1] = $2; next }
    { t = $2 - ($1 in before ? before[$1] : 0); if (t > 0) printf "%s %.3f\n", $1, 100 * t / 1e9 / wall }' "$1" "$2" |
    sort -k2 -rn
}

# True when Linux process $1 runs under our wineserver's prefix.
bench_in_our_prefix() {
  tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"
}

# The Linux process that runs the Windows program $1 (a file name, run without arguments),
# below our wineserver's prefix.
bench_find_program() {
  local pid pattern=${1//./\\.}
  for pid in $(pgrep -u "$(id -u)" -f "$pattern" || true); do
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "[\\/]$pattern *\$\|^$pattern *\$"; then
      if bench_in_our_prefix "$pid"; then
        echo "$pid"
        return 0
      fi
    fi
  done
  return 1
}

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
