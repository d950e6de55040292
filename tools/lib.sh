# Shared steps of the scripts in tools/ that build, run, test or measure the program: install
# what is missing, configure, build, start/stop the Xvfb display and the one persistent
# wineserver of a run, and lay out the program folder and registry on the reference screen.
# Sourced (by each such script), not run.

KVA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# $1 as an absolute path, a relative one taken from the current folder. Wine refuses a relative
# prefix, and the scripts change folder before they use some paths.
kva_absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }

# The build folder, relative to the folder the command was given in (an exported value is
# updated in place, so that scripts started from here see the same folder).
KVA_BUILD=$(kva_absolute "${KVA_BUILD:-$KVA_ROOT/build}")

# Debian's Liberation fonts, from which the reference screen's dialog fonts are derived.
KVA_FONT_SOURCE=/usr/share/fonts/truetype/liberation
# Wine's own fonts as Debian's fonts-wine installs them (Tahoma among them).
KVA_WINE_FONT_SOURCE=/usr/share/wine/fonts

kva_sudo() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

kva_ensure_packages() {
  local missing=()
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64 mingw-w64-tools)
  command -v wine >/dev/null || missing+=(wine)
  command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ] || missing+=(wine64)
  command -v Xvfb >/dev/null || missing+=(xvfb)
  command -v xauth >/dev/null || missing+=(xauth)
  command -v xprop >/dev/null || missing+=(x11-utils)
  command -v cmake >/dev/null || missing+=(cmake)
  command -v ninja >/dev/null || missing+=(ninja-build)
  command -v python3 >/dev/null || missing+=(python3)
  [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
  command -v ccache >/dev/null || missing+=(ccache)
  # The reference screen's dialog fonts (kva_reference_screen) are derived from these.
  [ -f "$KVA_FONT_SOURCE/LiberationSans-Regular.ttf" ] || missing+=(fonts-liberation)
  /usr/bin/python3 -c 'import fontTools' 2>/dev/null || missing+=(python3-fonttools)
  # Wine's Tahoma, the skin's label face (kva_reference_screen).
  [ -f "$KVA_WINE_FONT_SOURCE/tahoma.ttf" ] || missing+=(fonts-wine)
  # The skin's art is drawn with Pillow at build time (skinres/art).
  /usr/bin/python3 -c 'import PIL.ImageDraw, PIL.ImageFont' 2>/dev/null || missing+=(python3-pil)
  kva_install "${missing[@]}"
}

# Installs the Debian packages named (nothing when none is named).
kva_install() {
  [ $# -gt 0 ] || return 0
  echo "installing: $*"
  kva_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive kva_sudo apt-get install -y -qq "$@" >/dev/null
}

# The flags of the small C helpers the scripts compile themselves: the build's warnings, each
# an error (docs/tools.md, "Compiler warnings stop the build").
KVA_HELPER_CFLAGS=(-O2 -Wall -Wextra -Werror)

kva_build() {
  # ccache keeps compiles across build folders and work trees: paths under the parent of the
  # source tree are hashed relative, so two checkouts side by side share their results.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$KVA_ROOT")}
  # Without this the compile folder is hashed too (debug information names it), and two
  # checkouts never share a result.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$KVA_ROOT" -B "$KVA_BUILD" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$KVA_ROOT/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=${KVA_BUILD_TYPE:-RelWithDebInfo} -DKVA_WERROR="${KVA_WERROR:-ON}" >/dev/null
  # KVA_TARGETS narrows the build to some targets (for working on one folder).
  local t=(); for x in ${KVA_TARGETS:-}; do t+=(--target "$x"); done
  # KVA_JOBS caps the compile jobs (several checkouts building side by side on one machine).
  cmake --build "$KVA_BUILD" -j"${KVA_JOBS:-$(nproc)}" "${t[@]}"
}

# Xvfb on the first free display number; sets DISPLAY. -noreset: an X server resets when its
# last client leaves, which would drop the resource database set below as soon as xprop ends.
# In a session of its own: Ctrl+C in the terminal would end the X server at once, and the Wine
# programs on it would die on their lost display, each with an error line; the script's exit
# ends the wineserver's programs first and then the X server (kva_stop_all). Its id is the one
# the server writes into its lock file.
# The display numbers are the machine's: another run may start a server on the number found free
# at the same moment. Then one of the two servers ends at once, and the display is ours only when
# its lock names our server (setsid forks it when this shell's job is a group leader, hence the
# parent's id too); otherwise the next free number is tried.
kva_start_xvfb() {
  local n=91 starter locked _
  while [ "$n" -lt 200 ]; do
    while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
    setsid -w Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$KVA_BUILD/xvfb.log" 2>&1 </dev/null &
    starter=$!
    KVA_XVFB_PID=$starter
    for _ in $(seq 50); do
      locked=$(cat "/tmp/.X$n-lock" 2>/dev/null | tr -dc 0-9 || true)
      if [ -n "$locked" ] && [ -e /tmp/.X11-unix/X$n ] &&
        { [ "$locked" = "$starter" ] || [ "$(awk '{print $4}' "/proc/$locked/stat" 2>/dev/null)" = "$starter" ]; }; then
        KVA_XVFB_PID=$locked
        export DISPLAY=":$n"
        kva_resource_database
        return 0
      fi
      kill -0 "$starter" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$starter" 2>/dev/null && break
    n=$((n + 1))
  done
  echo "Xvfb did not start (see $KVA_BUILD/xvfb.log)" >&2
  return 1
}

# A desktop session loads the user's X resources into the display (xrdb); a bare Xvfb has
# none. Without them Xlib reads the resource files from disk again at every resource lookup,
# and Wine looks one up each time a font is selected into a window's device context: each
# label the program repaints paid for opening and parsing those files. One entry of our own,
# which no program reads, makes the display's resource database exist as on a desktop.
kva_resource_database() {
  local _
  command -v xprop >/dev/null || { echo "xprop is missing: the display gets no resource database" >&2; return 0; }
  for _ in $(seq 20); do
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "KvaReferenceScreen.resources:	1
" 2>/dev/null && return 0
    sleep 0.1
  done
  # Only the idle cost of repainting depends on it: the run goes on without.
  echo "could not set the display's resource database (xprop); going on without it" >&2
  return 0
}

# Runs one Wine step, the command given, with its output appended to wine.log. Wine says why a
# step failed only there: on a failure this says which step it was and shows the lines the step
# added to the log, and returns the step's status, so that the calling script (set -e) stops.
kva_wine_step() {
  local log="$KVA_BUILD/wine.log" size status=0
  size=$(kva_log_size)
  "$@" </dev/null >>"$log" 2>&1 || status=$?
  [ "$status" = 0 ] || kva_step_failed "$(printf '%q ' "$@")" "$status" "$size"
  return "$status"
}

# The size of wine.log now, for kva_step_failed to show what a step adds to it.
kva_log_size() { stat -c %s "$KVA_BUILD/wine.log" 2>/dev/null || echo 0; }

# Says on standard error that step $1 failed with status $2, and shows the end of what wine.log
# gained since it held $3 bytes (the whole end of the log when the step wrote nothing).
kva_step_failed() {
  local log="$KVA_BUILD/wine.log" tail
  tail=$(tail -c +"$(($3 + 1))" "$log" 2>/dev/null | tail -n 15)
  [ -n "$tail" ] || tail=$(tail -n 15 "$log" 2>/dev/null)
  {
    echo "tools/${0##*/}: this step failed (status $2): ${1% }"
    echo "The end of $log:"
    sed 's/^/  | /' <<<"${tail:-(empty)}"
  } >&2
}

# One persistent wineserver for the whole run. Its output (and that of the services
# wineboot starts) goes to a file: inherited pipes would keep the caller waiting forever.
# Wine's processes run in a session of their own (setsid; -w waits should setsid have to fork):
# Ctrl+C in the terminal goes to its whole foreground process group, and Wine ends each of its
# processes that gets it at once, the desktop and the services among them.
kva_start_wine() {
  WINEPREFIX=$(kva_absolute "${WINEPREFIX:-$KVA_BUILD/wineprefix}")
  export WINEPREFIX
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  # The simulated Native Wi-Fi service of the program folder instead of Wine's own (which
  # lists no interface); an override for wlanapi that is already there is kept.
  case ";$WINEDLLOVERRIDES" in
    *";wlanapi="*|*",wlanapi="*|*";wlanapi,"*|*",wlanapi,"*) ;;
    *) WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}wlanapi=n,b" ;;
  esac
  mkdir -p "$WINEPREFIX"
  kva_wine_step setsid -w wineserver -p
  kva_wine_step setsid -w wine wineboot -i
  # The desktop process must not inherit a test program's output (tools/wine.d/DesktopKeeper.c):
  # a keeper started now holds it, with this file as its output, until the wineserver stops.
  local keeper="$KVA_BUILD/tools/DesktopKeeper.exe" source="$KVA_ROOT/tools/wine.d/DesktopKeeper.c"
  mkdir -p "$(dirname "$keeper")"
  # Only when changed: a running suite's keeper is this file.
  [ "$keeper" -nt "$source" ] || x86_64-w64-mingw32-gcc "${KVA_HELPER_CFLAGS[@]}" -mwindows -o "$keeper" "$source"
  local size
  size=$(kva_log_size)
  setsid -w wine "$keeper" </dev/null >>"$KVA_BUILD/wine.log" 2>&1 &
  local _ pid
  for _ in $(seq 300); do
    # A process listed may have ended before its environment is read: grep opens the file itself,
    # so that its failure stays quiet (a shell redirection would report it before any 2>/dev/null).
    for pid in $(pgrep -f "explorer.exe /desktop"); do
      grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && return 0
    done
    sleep 0.1
  done
  kva_step_failed "wine $keeper: no desktop process (explorer.exe /desktop) within 30 s" 1 "$size"
  return 1
}

# Stops what the run started: every Wine process of the prefix, the wineserver among them
# (kva_end_prefix), and then the Xvfb. Ctrl+C (or a TERM or HUP) during the stop must not cut it
# short, or the Xvfb and programs of the prefix would be left running. Ignoring the signals in this
# shell is not enough: while bash starts and waits for a command it puts a SIGINT handler of its
# own in place for a moment, and a Ctrl+C in that moment makes bash 5.2 send itself SIGINT again
# and again, at full CPU, for good (a stop pressed with Ctrl+C again and again hung so). So the
# stop runs in a session of its own, which no signal of the terminal reaches (kva_stop_session),
# and this shell starts nothing meanwhile: it reads the stop's output, a builtin, until its end.
kva_stop_all() {
  trap '' INT TERM HUP
  local stop line
  # The script's jobs are let go first: bash would report each that the stop kills as a "Killed"
  # line naming the script's line.
  disown -a 2>/dev/null || true
  # The process substitution's shell execs setsid at once, and setsid, which needs no fork there,
  # execs the stop's shell: no shell of the terminal waits for a command.
  exec {stop}< <(exec setsid bash -c '. "$1" && kva_stop_session "$2" "$3"' "$0" \
    "$KVA_ROOT/tools/lib.sh" "${WINEPREFIX:-}" "${KVA_XVFB_PID:-}")
  while IFS= read -r -u "$stop" line; do printf '%s\n' "$line"; done
  exec {stop}<&-
}

# The stop itself (kva_stop_all), in a session of its own: every Wine process of prefix $1 (none
# when it is empty), then the Xvfb of process $2 (none when it is empty). A TERM or HUP sent to it
# is ignored too, so that it always ends both.
kva_stop_session() {
  trap '' INT TERM HUP
  if [ -n "$1" ]; then
    export WINEPREFIX=$1
    kva_end_prefix
  fi
  if [ -n "$2" ]; then kill "$2" 2>/dev/null || true; fi
  return 0
}

# Ends every Wine process of the prefix. wineserver -k tells the server to end with its programs
# and returns once it has saved the prefix's registry and ended. A Wine process that was starting
# just then finds no server and lives on without one (a plugplay.exe was seen after a second Ctrl+C
# in tools/run), or starts a new one; such leftovers load the machine. So the stop looks again:
# a new server is told to end as well, and what runs without one is ended at once. The stop returns
# as soon as nothing of the prefix is left; after 10 s whatever is left is killed. wineserver -k
# itself waits up to 10 s for a server before it kills it, and one started late in those 10 s would
# put the kill off by as much: each is given only what is left of them.
kva_end_prefix() {
  local deadline=$((SECONDS + 10)) pid program servers others
  timeout 10 wineserver -k >/dev/null 2>&1 || true
  while :; do
    servers=() others=()
    while read -r pid program; do
      case $program in wineserver*) servers+=("$pid") ;; *) others+=("$pid") ;; esac
    done < <(kva_prefix_wine_processes)
    [ $((${#servers[@]} + ${#others[@]})) -gt 0 ] || return 0
    if [ ${#servers[@]} -gt 0 ] && [ "$SECONDS" -lt "$deadline" ]; then
      timeout "$((deadline - SECONDS))" wineserver -k >/dev/null 2>&1 || true
    elif [ "$SECONDS" -lt $((deadline + 5)) ]; then
      kill -9 "${servers[@]}" "${others[@]}" 2>/dev/null || true
    else
      # Not even a kill ended them (a process stuck in the kernel): named, not waited for.
      echo "tools/${0##*/}: processes of $WINEPREFIX did not end: ${servers[*]} ${others[*]}" >&2
      return 0
    fi
    sleep 0.1
  done
}

# The Wine processes of the prefix, one "<id> <program>" line each: those that run one of Wine's
# own programs (the loader that runs every Windows program, the wineserver) with the prefix in
# their environment, and nothing else: the scripts' environment names the prefix too, but they run
# bash or Python. One find reads every process's program and one grep the environments of Wine's
# alone: two commands for every process of the machine took most of a minute under a heavy load.
kva_prefix_wine_processes() {
  local exe folder path pid
  local -A program_of=()
  while IFS=$'\t' read -r exe folder; do
    case ${exe##*/} in wine*) program_of[$folder/environ]=${exe##*/} ;; esac
  done < <(find /proc/[0-9]*/exe -maxdepth 0 -printf '%l\t%h\n' 2>/dev/null)
  [ ${#program_of[@]} -gt 0 ] || return 0
  # A process that has ended since is left out: its environment can no longer be read.
  while read -r path; do
    pid=${path#/proc/}
    echo "${pid%/environ} ${program_of[$path]}"
  done < <(grep -lzxF "WINEPREFIX=$WINEPREFIX" "${!program_of[@]}" 2>/dev/null)
}

# The reference screen every run that shows, records or measures a window uses: 96 DPI, and the
# skin templates' faces replaced by fonts whose lines give the dialog base units the skin's art is
# drawn for ("Trebuchet MS" 8 pt: 6 x 16 pixels, so the main window's 500 x 230 units are
# 750 x 460 pixels; "MS Sans Serif" 8 pt of the About box: 6 x 13). The fonts are derived from
# Debian's Liberation fonts by tools/refscreen/derive_dialog_font.py (line metrics and names
# only) into the build folder and put into the prefix's font folder.
# The other faces the programs name resolve to a proportional face of the Windows face's metrics:
# "Arial", "Courier New" and "Times New Roman" to their Liberation twins (replacements by name, so
# that a LOGFONT asking for FF_MODERN, as the tab captions' does, still gets Arial's twin and not
# Wine's fixed-pitch fallback), and "Tahoma" (also "MS Shell Dlg", which Wine substitutes by it)
# to Wine's own Tahoma. Wine looks for its own fonts in "<data folder>\..\fonts", the layout of a
# Wine build tree, which does not resolve for Debian's package (the fonts lie in
# /usr/share/wine/fonts): so Tahoma is copied into the prefix's font folder like the others.
kva_reference_screen() {
  local fonts="$KVA_BUILD/refscreen-fonts" script="$KVA_ROOT/tools/refscreen/derive_dialog_font.py" font
  if [ ! -s "$fonts/KvaPopupSans.ttf" ] || [ "$script" -nt "$fonts/KvaPopupSans.ttf" ]; then
    rm -rf "$fonts"
    /usr/bin/python3 "$script" "$KVA_FONT_SOURCE" "$fonts"
  fi
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  for font in "$fonts"/*.ttf "$KVA_WINE_FONT_SOURCE/tahoma.ttf" "$KVA_WINE_FONT_SOURCE/tahomabd.ttf"; do
    cmp -s "$font" "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$font")" || cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:00000060\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"Trebuchet MS"="KVA Skin Sans"\r\n"MS Sans Serif"="KVA Popup Sans"\r\n"Arial"="Liberation Sans"\r\n"Courier New"="Liberation Mono"\r\n"Times New Roman"="Liberation Serif"\r\n' >"$KVA_BUILD/refscreen.reg"
  kva_import_reg "$KVA_BUILD/refscreen.reg"
}

# Imports a .reg file (REGEDIT4) into the prefix's registry; fails when the import does.
kva_import_reg() { kva_wine_step kva_wine_reg_import "$1"; }
kva_wine_reg_import() {
  local file
  file=$(winepath -w "$1") && wine reg import "$file"
}

# Lays out the program folder the way the installer does and creates the registry keys
# the program expects to exist (it never creates them itself).
kva_install_layout() {
  local folder
  folder=$(basename "$KVA_BUILD/bin")
  kva_reference_screen
  kva_wine_step wine reg add 'HKLM\Software\ZxWLan' /f
  kva_wine_step wine reg add "HKLM\\Software\\ZxWLan\\$folder" /f
  # The XP edition and its tests see Windows XP (Wine answers 5.1 to these programs only),
  # on a machine whose wireless zero-configuration service keeps its interfaces key.
  local xp_program
  for xp_program in KVA-4410.exe $(cd "$KVA_BUILD/bin" 2>/dev/null && ls xp_*tests.exe 2>/dev/null); do
    kva_wine_step wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$xp_program" /v Version /d winxp /f
  done
  kva_wine_step wine reg add 'HKLM\Software\Microsoft\WZCSVC\Parameters\Interfaces' /f
}
