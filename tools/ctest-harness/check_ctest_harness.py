#!/usr/bin/env python3
"""Shows that CTest turns a failing native check and a failing Windows test program into a
failed suite, on the toolchain and test registration of the main build.

Configures and builds the small project beside this file into the work folder, then runs CTest
on it: on each test alone, and on the whole suite. Judged on CTest's exit status only: a test
whose program failed must make CTest fail, a passing one must not. Exit code 1 when any run
goes the other way.

  check_ctest_harness.py --toolchain <toolchain file> --work <folder>
"""
import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))


def run(command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument('--toolchain', required=True)
    parser.add_argument('--work', required=True)
    args = parser.parse_args(argv[1:])

    shutil.rmtree(args.work, ignore_errors=True)
    configure = run(['cmake', '-S', os.path.join(HERE, 'project'), '-B', args.work, '-G', 'Ninja',
                     '-DCMAKE_TOOLCHAIN_FILE=' + args.toolchain, '-DKVA_ROOT=' + ROOT])
    build = configure.returncode == 0 and run(['cmake', '--build', args.work])
    if configure.returncode != 0 or build.returncode != 0:
        print((configure if configure.returncode != 0 else build).stdout)
        print('FAIL the harness project did not build')
        return 1

    # (CTest arguments, whether CTest must fail)
    runs = [
        (['-R', '^native_exits_1$'], True),
        (['-R', '^windows_exits_1$'], True),
        (['-R', '^native_exits_0$'], False),
        (['-R', '^windows_exits_0$'], False),
        (['-R', '_exits_0$'], False),
        ([], True),
    ]
    failures = 0
    for ctest_args, must_fail in runs:
        result = run(['ctest', '--test-dir', args.work, '--output-on-failure'] + ctest_args)
        failed = result.returncode != 0
        label = ' '.join(ctest_args) or 'whole suite'
        if failed != must_fail:
            failures += 1
            print(result.stdout)
            print(f'FAIL ctest {label}: exit {result.returncode}, expected the suite to '
                  f'{"fail" if must_fail else "pass"}')
        else:
            print(f'ok   ctest {label}: {"failed" if failed else "passed"} as it must')
    print(f'{len(runs) - failures} passed, {failures} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
