#!/usr/bin/env python3
"""Every compile of our own code in a build folder stops on a warning; third-party code does not.

Reads the build's compile_commands.json (the top CMakeLists.txt has CMake write it) and checks each
compile: a source of the tree (the programs, the libraries, the simulation, the tests, both
editions) must be compiled with -Wall, -Wextra and -Werror, with nothing after -Werror that takes it
back (-Wno-error) and no -w anywhere. A source that CMake generates in the build folder (the
precompiled headers' cmake_pch.hxx.cxx) is compiled for our targets with their flags, so it counts
as our own wherever the build folder is: inside the tree (build/) or beside it (KVA_BUILD). A source
outside both (GoogleTest) must not carry -Werror, so that a newer compiler's warning in it cannot
stop our build. The build's own KVA_WERROR (CMakeCache.txt) must be on: tools/test, which runs this
check, always builds so.

Exit status 0 when all hold; 1 with one line per fault otherwise. With --selftest it checks itself
on made-up build folders inside and beside a made-up tree instead.
"""
import argparse
import json
import os
import shlex
import sys
import tempfile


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
    generated = os.path.realpath(build) + os.sep
    own = 0
    for entry in entries:
        source = os.path.realpath(os.path.join(entry.get('directory', ''), entry['file']))
        if os.path.splitext(source)[1].lower() not in COMPILED:
            continue  # a resource script: windres has no warnings to stop on
        args = arguments_of(entry)
        if source.startswith(root) or source.startswith(generated):
            own += 1
            if not stops_on_warnings(args):
                shown = os.path.relpath(source, root) if source.startswith(root) else source
                faults.append(f'{shown}: compiled without stopping on warnings')
        elif '-Werror' in args:
            faults.append(f'{source}: third-party code compiled with -Werror')
    if own == 0:
        faults.append(f'{path}: no compile of a source under {root}')
    return faults


STRICT = ['-Wall', '-Wextra', '-Werror']

# (case, build folder inside the tree?, [(source relative to 'tree' or 'build' or absolute, flags)],
#  sources the check must name, or None where it must find no fault)
SELFTEST_CASES = [
    ('generated source in a build folder inside the tree', True,
     [('tree/shell/Main.cpp', STRICT), ('build/pch/cmake_pch.hxx.cxx', STRICT),
      ('/usr/src/googletest/gtest-all.cc', ['-Wall'])], None),
    ('generated source in a build folder beside the tree', False,
     [('tree/shell/Main.cpp', STRICT), ('build/pch/cmake_pch.hxx.cxx', STRICT),
      ('/usr/src/googletest/gtest-all.cc', ['-Wall'])], None),
    ('generated source beside the tree compiled leniently', False,
     [('tree/shell/Main.cpp', STRICT), ('build/pch/cmake_pch.hxx.cxx', ['-Wall', '-Wextra'])],
     ['cmake_pch.hxx.cxx']),
    ('our source with -w, GoogleTest with -Werror', False,
     [('tree/shell/Main.cpp', STRICT + ['-w']), ('/usr/src/googletest/gtest-all.cc', STRICT)],
     ['Main.cpp', 'gtest-all.cc']),
]


def selftest():
    failures = 0
    for name, inside, compiles, expected in SELFTEST_CASES:
        with tempfile.TemporaryDirectory() as scratch:
            tree = os.path.join(scratch, 'tree')
            build = os.path.join(tree, 'build') if inside else os.path.join(scratch, 'build-beside')
            os.makedirs(build)
            with open(os.path.join(build, 'CMakeCache.txt'), 'w', encoding='utf-8') as cache:
                cache.write('KVA_WERROR:BOOL=ON\n')
            entries = []
            for source, flags in compiles:
                head, _, rest = source.partition('/')
                path = {'tree': os.path.join(tree, rest), 'build': os.path.join(build, rest)}.get(head, source)
                entries.append({'directory': build, 'file': path,
                                'arguments': ['x86_64-w64-mingw32-g++-posix'] + flags + ['-c', path]})
            with open(os.path.join(build, 'compile_commands.json'), 'w', encoding='utf-8') as db:
                json.dump(entries, db)
            faults = check(tree, build)
        named = sorted({os.path.basename(f.split(':')[0]) for f in faults})
        if named != sorted(expected or []):
            failures += 1
            print(f'FAIL {name}: faults {faults}, expected faults naming {expected or "nothing"}')
        else:
            print(f'ok   {name}')
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ['--selftest']:
        return selftest()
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
