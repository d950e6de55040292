#!/usr/bin/env python3
"""Every compile of our own code in a build folder stops on a warning; third-party code does not.

Reads the build's compile_commands.json (the top CMakeLists.txt has CMake write it) and checks each
compile: a source of the tree (the programs, the libraries, the simulation, the tests, both
editions) or one the build writes must be compiled with -Wall, -Wextra and -Werror, with nothing after -Werror that takes it
back (-Wno-error) and no -w anywhere; a source outside the tree (GoogleTest) must not carry
-Werror, so that a newer compiler's warning in it cannot stop our build. The build's own
KVA_WERROR (CMakeCache.txt) must be on: tools/test, which runs this check, always builds so.

Exit status 0 when all hold; 1 with one line per fault otherwise.
"""
import argparse
import json
import os
import shlex
import sys


COMPILED = {'.c', '.cc', '.cpp', '.cxx'}


def werror_option(build):
    with open(os.path.join(build, 'CMakeCache.txt'), encoding='utf-8', errors='replace') as cache:
        for line in cache:
            if line.startswith('KVA_WERROR:'):
                return line.split('=', 1)[1].strip()
    return None


def arguments_of(entry):
    if 'arguments' in entry:
        return entry['arguments']
    return shlex.split(entry['command'])


def stops_on_warnings(args):
    if '-w' in args or not {'-Wall', '-Wextra', '-Werror'} <= set(args):
        return False
    last = max(i for i, a in enumerate(args) if a == '-Werror')
    return not any(a == '-Wno-error' for a in args[last + 1:])


def check(source_root, build):
    faults = []
    option = werror_option(build)
    if option is None or option.upper() not in ('ON', '1', 'TRUE', 'YES'):
        faults.append(f'KVA_WERROR is {option!r} in {build}/CMakeCache.txt, not ON')
    path = os.path.join(build, 'compile_commands.json')
    try:
        with open(path, encoding='utf-8') as f:
            entries = json.load(f)
    except (OSError, ValueError) as e:
        return faults + [f'{path}: cannot be read ({e})']
    root = os.path.realpath(source_root) + os.sep
    # Sources the build writes itself (a shipped file built into the program) are our own code
    # too, wherever the build folder is.
    made = os.path.realpath(build) + os.sep
    own = 0
    for entry in entries:
        source = os.path.realpath(os.path.join(entry.get('directory', ''), entry['file']))
        if os.path.splitext(source)[1].lower() not in COMPILED:
            continue  # a resource script: windres has no warnings to stop on
        args = arguments_of(entry)
        if source.startswith(root) or source.startswith(made):
            own += 1
            if not stops_on_warnings(args):
                faults.append(f'{os.path.relpath(source, root)}: compiled without stopping on warnings')
        elif '-Werror' in args:
            faults.append(f'{source}: third-party code compiled with -Werror')
    if own == 0:
        faults.append(f'{path}: no compile of a source under {root}')
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('source_root')
    parser.add_argument('build')
    a = parser.parse_args()
    faults = check(a.source_root, a.build)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} fault(s): see docs/tools.md, "Compiler warnings stop the build"')
        return 1
    print('every compile of our own code stops on a warning')
    return 0


if __name__ == '__main__':
    sys.exit(main())
