#!/usr/bin/env python3
"""Ctrl+C typed into tools/run in a terminal ends the program in order, in both editions.

Runs tools/run and tools/run --xp on a pseudo terminal, as a user in a terminal does, on a copy of
the build's program folder, with a Wine prefix and an Xvfb display of this check's own (the
suite's prefix and display stay untouched: the run's end stops every process of its prefix). It
types Ctrl+C once the program has painted its window and reads the marks the program itself
records (KVA_BENCH_TIMING):
- one Ctrl+C must bring every step of its own quit, from the close request to the removal of its
  tray icon, and end tools/run with 130, no later after the program's end than the program's own
  quit took (both measured in the same run, so that a loaded machine slows both);
- a second Ctrl+C during the quit must end the run at once: sooner than the quit after one Ctrl+C
  took in this check's case of the same edition;
- Ctrl+C pressed again and again while the run stops, after the program's end, must not cut the
  stop short nor draw it out: the private Xvfb of a run without a display ends too, and the stop
  takes no longer after the program's end than the program's own quit took, as after one Ctrl+C.
No case may leave a process of its prefix behind or a job line of bash ("Killed ...") in the
terminal. The run does not build (KVA_NO_BUILD): the suite runs from the build folder. Exit code 1
when a case goes otherwise.

  check_ctrl_c.py --build <build folder> --work <folder>
"""
import argparse
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RUN = os.path.normpath(os.path.join(HERE, '..', 'run'))

# The program's own quit, in its order (shell/MainFrameShutdown.cpp, shell/ZxWLanView.cpp).
QUIT_MARKS = ['quit: close request', 'quit: skin window closed', 'quit: link thread stopped',
              'quit: workers idle', 'quit: pages removed', 'quit: driver library stopped',
              'quit: tray icon removed']
# The program is up and a /Q start finds it.
READY_MARK = 'start: skin window first paint'

# What bash writes when a job of the script ends by a signal ("tools/lib.sh: line 142: 4711
# Killed   wine ...").
JOB_LINE = re.compile(r'line \d+: +\d+ +(Killed|Terminated|Interrupt|Hangup)[^\n]*')

# What tools/run says once the program has ended after the first Ctrl+C, before it stops the run.
ENDED_LINE = ' has ended (status '
# What it says when it has started a display of its own.
PRIVATE_DISPLAY = re.compile(r'runs on display :(\d+), a private Xvfb')

# Real-time bounds of the waits, far above what each step takes. The first start makes the prefix
# (wineboot) on a machine that may be running the rest of the suite.
START_SECONDS = 180
QUIT_SECONDS = 60
STOP_SECONDS = 20
# The stop after the program's end may take as long as the program's own quit, and this much more
# for the terminal's reading of the run's end.
STOP_SLACK_SECONDS = 0.5
# The presses during the stop come this far apart, faster than a hand. The terminal echoes each
# ("^C"), so waiting for the run's output after a press returned at once: the presses came as fast
# as this check could write them, thousands a second, each of which also makes the terminal drop
# the run's output not yet read.
PRESS_INTERVAL_SECONDS = 0.05

# When the Ctrl+C presses come: one waits for the orderly end; a second comes once the quit has
# begun; more come, one after another, from the moment tools/run says the program has ended until
# the run is over.
ONCE, AGAIN_DURING_QUIT, AGAIN_DURING_STOP = 'once', 'again during the quit', 'again during the stop'

# The trace log a run with --trace leaves in the program folder, and the line of it that says which
# language file the start-up loaded (shell/ZxWLanApp.cpp).
TRACE_LOG = 'ZxWlan.LOG'
LANGUAGE_LINE = re.compile(r'Language file = [^\n]*Languages\\Lang\.ini')

# (name, arguments of tools/run, presses, whether the run gets this check's display; without it,
# tools/run starts an Xvfb of its own). An edition's case of one Ctrl+C comes before its case of a
# second one, which it bounds.
CASES = [
    ('main edition, one Ctrl+C', [], ONCE, True),
    ('XP edition traced, one Ctrl+C', ['--xp', '--trace'], ONCE, True),
    ('main edition, a second Ctrl+C', [], AGAIN_DURING_QUIT, True),
    ('main edition on its own display, Ctrl+C during the stop', [], AGAIN_DURING_STOP, False),
]


class Failure(Exception):
    pass


def now_ms():
    return int(time.time() * 1000)


def read_marks(path):
    """The marks recorded so far: (milliseconds since 1970, step) pairs."""
    try:
        with open(path, encoding='ascii', errors='replace') as file:
            lines = file.read().splitlines()
    except FileNotFoundError:
        return []
    marks = []
    for line in lines:
        ms, _, step = line.strip().partition(' ')
        if ms.isdigit():
            marks.append((int(ms), step))
    return marks


def steps_after(path, since_ms):
    return [step for ms, step in read_marks(path) if ms >= since_ms]


def in_order(wanted, steps):
    """True when the steps hold every wanted step, in the wanted order."""
    position = 0
    for step in steps:
        if position < len(wanted) and step == wanted[position]:
            position += 1
    return position == len(wanted)


class Terminal:
    """tools/run on a pseudo terminal of its own, as its session's foreground process group."""

    def __init__(self, arguments, env):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.execve(RUN, [RUN] + arguments, env)
            finally:
                os._exit(127)
        self.output = b''
        self.arrivals = []  # (monotonic time, length of the output then), one per read
        self.status = None
        self.ended_at = None

    def text(self):
        return self.output.decode('utf-8', 'replace').replace('\r\n', '\n')

    def pump(self, seconds):
        """Reads what the run writes for up to that long (it would stop on a full terminal)."""
        ready, _, _ = select.select([self.fd], [], [], seconds)
        if ready:
            try:
                self.output += os.read(self.fd, 65536)
                self.arrivals.append((time.monotonic(), len(self.output)))
            except OSError:  # the terminal's last writer has gone: the run ends
                deadline = time.monotonic() + seconds
                while not self.ended() and time.monotonic() < deadline:
                    time.sleep(0.01)

    def seen_at(self, text):
        """When the run's output first held the text (monotonic seconds), or None."""
        start = self.output.find(text.encode())
        if start < 0:
            return None
        return next(when for when, length in self.arrivals if length >= start + len(text))

    def ended(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.ended_at = time.monotonic()
                self.status = os.waitstatus_to_exitcode(status)
        return self.status is not None

    def pump_until(self, when):
        """Reads what the run writes until that moment (monotonic seconds) or the run's end."""
        while not self.ended() and time.monotonic() < when:
            self.pump(max(0.0, when - time.monotonic()))

    def wait_for(self, condition, seconds):
        """Pumps until the condition holds or the run has ended; the condition's last answer."""
        deadline = time.monotonic() + seconds
        while not condition() and not self.ended() and time.monotonic() < deadline:
            self.pump(0.2)
        return condition()

    def wait_end(self, seconds):
        self.wait_for(lambda: self.ended(), seconds)
        for _ in range(20):  # what is left in the terminal
            self.pump(0.05)
        return self.ended()

    def press_ctrl_c(self):
        os.write(self.fd, b'\x03')

    def close(self):
        if not self.ended():
            os.killpg(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def prefix_processes(prefix):
    """Our processes that run under the prefix (Wine hands WINEPREFIX down to each)."""
    found = []
    needle = b'WINEPREFIX=' + prefix.encode()
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open(f'/proc/{entry}/environ', 'rb') as file:
                if needle in file.read().split(b'\0'):
                    found.append(int(entry))
        except OSError:
            pass
    return found


def stop_prefix(prefix, env):
    if os.path.isdir(prefix):
        subprocess.run(['wineserver', '-k'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(['timeout', '10', 'wineserver', '-w'], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


def process_running(pid):
    """True while the process runs (a process that has ended but is not yet reaped does not)."""
    try:
        with open(f'/proc/{pid}/stat', encoding='ascii', errors='replace') as file:
            return file.read().rpartition(')')[2].split()[0] != 'Z'
    except OSError:
        return False


def private_xvfb(terminal):
    """The process of the Xvfb tools/run started for itself (the one its display's lock names)."""
    display = PRIVATE_DISPLAY.search(terminal.text())
    if not display:
        raise Failure('tools/run did not say it runs on a private Xvfb')
    try:
        with open(f'/tmp/.X{display.group(1)}-lock', encoding='ascii') as file:
            return int(file.read().strip())
    except (OSError, ValueError) as error:
        raise Failure(f'no process in the lock of the run\'s display :{display.group(1)} ({error})')


def check_quit(marks, pressed):
    """Every step of the program's own quit came after the press, in order; how long it took."""
    steps = steps_after(marks, pressed)
    if not in_order(QUIT_MARKS, steps):
        missing = [step for step in QUIT_MARKS if step not in steps]
        raise Failure(f'the program\'s quit is incomplete after Ctrl+C: no {missing}; its marks since: {steps}')
    first = {}
    for ms, step in read_marks(marks):
        if ms >= pressed:
            first.setdefault(step, ms)
    return (first[QUIT_MARKS[-1]] - first[QUIT_MARKS[0]]) / 1000


def check_trace_log(path):
    """The run with --trace left a trace log that names the language file its start-up read."""
    try:
        with open(path, encoding='ascii', errors='replace') as file:
            text = file.read()
    except FileNotFoundError:
        raise Failure(f'tools/run --trace left no trace log {path}')
    if not LANGUAGE_LINE.search(text):
        raise Failure(f'the trace log {path} does not name the language file read: {text[:2000]}')


def run_case(name, arguments, presses, on_this_display, work, env, quit_took_by_edition):
    marks = os.path.join(work, 'marks-' + '-'.join(name.replace(',', '').split()) + '.txt')
    if os.path.exists(marks):
        os.remove(marks)
    env = dict(env, KVA_BENCH_TIMING='Z:' + marks.replace('/', '\\'))
    if not on_this_display:
        del env['DISPLAY']
    trace_log = os.path.join(work, 'bin', TRACE_LOG)
    if os.path.exists(trace_log):
        os.remove(trace_log)
    terminal = Terminal(arguments, env)
    xvfb = None
    timing = ''
    try:
        if not terminal.wait_for(lambda: READY_MARK in steps_after(marks, 0), START_SECONDS):
            raise Failure(f'the program did not paint its window ("{READY_MARK}") within {START_SECONDS} s')
        if not on_this_display:
            xvfb = private_xvfb(terminal)
        pressed = now_ms()
        terminal.press_ctrl_c()
        if presses == ONCE:
            if not terminal.wait_end(QUIT_SECONDS):
                raise Failure(f'tools/run did not end within {QUIT_SECONDS} s of Ctrl+C')
            quit_took = check_quit(marks, pressed)
            program_ended = terminal.seen_at(ENDED_LINE)
            if program_ended is None:
                raise Failure(f'tools/run did not say "{ENDED_LINE.strip()}"')
            stop_took = terminal.ended_at - program_ended
            timing = f' (the program\'s quit {quit_took:.1f} s, the stop after its end {stop_took:.1f} s)'
            quit_took_by_edition[tuple(arguments)] = quit_took
            if stop_took > quit_took + STOP_SLACK_SECONDS:
                raise Failure(f'tools/run ended {stop_took:.1f} s after the program\'s end, longer than the '
                              f'program\'s own quit took ({quit_took:.1f} s)')
        elif presses == AGAIN_DURING_QUIT:
            if not terminal.wait_for(lambda: QUIT_MARKS[0] in steps_after(marks, pressed), QUIT_SECONDS):
                ended = f'tools/run ended with {terminal.status}' if terminal.ended() else f'within {QUIT_SECONDS} s'
                raise Failure(f'no "{QUIT_MARKS[0]}" after the first Ctrl+C ({ended})')
            pressed_again = time.monotonic()
            terminal.press_ctrl_c()
            if not terminal.wait_end(STOP_SECONDS):
                raise Failure(f'tools/run did not end within {STOP_SECONDS} s of the second Ctrl+C')
            # At once: sooner than the program's orderly quit after one Ctrl+C, in this check's run.
            stop_took = terminal.ended_at - pressed_again
            quit_took = quit_took_by_edition.get(tuple(arguments))
            timing = f' (the stop after the second Ctrl+C {stop_took:.1f} s)'
            if quit_took is not None and stop_took > quit_took:
                raise Failure(f'tools/run ended {stop_took:.1f} s after the second Ctrl+C, later than the program\'s '
                              f'orderly quit after one Ctrl+C took ({quit_took:.1f} s)')
        else:
            if not terminal.wait_for(lambda: terminal.seen_at(ENDED_LINE) is not None, QUIT_SECONDS):
                raise Failure(f'tools/run did not say "{ENDED_LINE.strip()}" within {QUIT_SECONDS} s of Ctrl+C')
            if terminal.ended():
                raise Failure('tools/run had stopped before a Ctrl+C could come during its stop')
            deadline = time.monotonic() + STOP_SECONDS
            presses = 0
            while not terminal.ended() and time.monotonic() < deadline:
                terminal.press_ctrl_c()
                presses += 1
                terminal.pump_until(min(time.monotonic() + PRESS_INTERVAL_SECONDS, deadline))
            if not terminal.wait_end(0):
                raise Failure(f'tools/run did not end within {STOP_SECONDS} s of the Ctrl+C presses during its stop')
            quit_took = check_quit(marks, pressed)
            stop_took = terminal.ended_at - terminal.seen_at(ENDED_LINE)
            timing = (f' (the program\'s quit {quit_took:.1f} s, the stop after its end {stop_took:.1f} s with '
                      f'{presses} presses)')
            if stop_took > quit_took + STOP_SLACK_SECONDS:
                raise Failure(f'tools/run ended {stop_took:.1f} s after the program\'s end, with Ctrl+C pressed {presses} '
                              f'times, longer than the program\'s own quit took ({quit_took:.1f} s)')
            # The stop ends the Xvfb last and does not wait for it.
            deadline = time.monotonic() + STOP_SECONDS
            while process_running(xvfb) and time.monotonic() < deadline:
                time.sleep(0.05)
            if process_running(xvfb):
                raise Failure(f'the run\'s own Xvfb (process {xvfb}) is still running')
        left = prefix_processes(env['WINEPREFIX'])
        if left:
            raise Failure(f'processes of the run\'s prefix are left: {left}')
        job_line = JOB_LINE.search(terminal.text())
        if job_line:
            raise Failure(f'bash reported a job of the run in the terminal: "{job_line.group(0)}"')
        if terminal.status != 130:
            raise Failure(f'tools/run ended with {terminal.status}, not 130')
        if '--trace' in arguments:
            check_trace_log(trace_log)
    except Failure as failure:
        print(terminal.text())
        print(f'FAIL {name}: {failure}')
        return False
    finally:
        terminal.close()
        stop_prefix(env['WINEPREFIX'], env)
        if xvfb and process_running(xvfb):
            os.kill(xvfb, signal.SIGTERM)
    print(f'ok   {name}{timing}')
    return True


def start_display():
    """An Xvfb of this check's own on a display number it picks itself (-displayfd)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1280x1024x24', '-nolisten',
                             'tcp', '-noreset'], pass_fds=[write_end], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    number = b''
    deadline = time.monotonic() + 30
    while not number.endswith(b'\n') and time.monotonic() < deadline:
        if select.select([read_end], [], [], 1)[0]:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        xvfb.kill()
        xvfb.wait()
        raise Failure('Xvfb did not start')
    return xvfb, ':' + number.decode().strip()


def copy_program_folder(build, work):
    """The program folder as the installer lays it out, without the test programs."""
    shutil.rmtree(os.path.join(work, 'bin'), ignore_errors=True)
    shutil.copytree(os.path.join(build, 'bin'), os.path.join(work, 'bin'),
                    ignore=shutil.ignore_patterns('*tests.exe', '*_test*.exe', '*.pdb', 'test-*'))


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    parser.add_argument('--work', required=True)
    args = parser.parse_args(argv[1:])
    work = os.path.abspath(args.work)
    prefix = os.path.join(work, 'wineprefix')

    for program in ('KVA4410.exe', 'KVA-4410.exe'):
        if not os.path.isfile(os.path.join(args.build, 'bin', program)):
            print(f'FAIL {program} is not built in {args.build}/bin')
            return 1
    env = {key: value for key, value in os.environ.items() if not key.startswith(('KVA_', 'WINE', 'DISPLAY'))}
    env.update(KVA_BUILD=work, KVA_NO_BUILD='1', WINEPREFIX=prefix)
    stop_prefix(prefix, env)  # a run of this check that was itself cut short
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    copy_program_folder(os.path.abspath(args.build), work)

    try:
        xvfb, display = start_display()
    except Failure as failure:
        print(f'FAIL {failure}')
        return 1
    env['DISPLAY'] = display
    try:
        # The program's own quit after one Ctrl+C, by edition: the second Ctrl+C must end a run sooner.
        quit_took_by_edition = {}
        results = [run_case(*case, work, env, quit_took_by_edition) for case in CASES]
    finally:
        stop_prefix(prefix, env)
        xvfb.terminate()
        xvfb.wait()
    if all(results):
        shutil.rmtree(work, ignore_errors=True)
        return 0
    print(f'The runs\' logs are in {work} (wine.log, marks-*.txt).')
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
