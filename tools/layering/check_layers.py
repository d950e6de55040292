#!/usr/bin/env python3
"""Checks that every dependency between the tree's folders runs the way allowed.txt says.

Reads each #include "..." of the sources and each CMake link line, and prints one line per
dependency that runs against the table, naming the file and line. Exit code 1 when there is
any. An include that reaches into another folder must name it ("base/TraceLog.h") or be
relative ("../core/SimCore.h"); a bare name must be a file of the including file's folder.

  check_layers.py [ROOT]          check the tree
  check_layers.py --selftest      shows that an include or link against the table is caught
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cpp', '.rc')
SKIPPED = {'.git'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


class Table:
    def __init__(self, path):
        self.allowed = {}
        self.anywhere = set()
        self.target_folders = {}
        with open(path, encoding='utf-8') as f:
            for number, raw in enumerate(f, 1):
                line = raw.split('#', 1)[0].strip()
                if not line:
                    continue
                head, _, rest = line.partition(':')
                names = rest.split()
                if head == 'anywhere':
                    self.anywhere.update(names)
                elif head.startswith('targets '):
                    for target in names:
                        self.target_folders[target] = head.split(None, 1)[1]
                else:
                    self.allowed[head.strip()] = set(names)

    def folder_of(self, path):
        """The longest table folder (or its tests folder) that holds `path`, or None."""
        best = None
        for folder in self.allowed:
            for candidate in (folder + '/tests', folder):
                if path == candidate or path.startswith(candidate + '/'):
                    if best is None or len(candidate) > len(best):
                        best = candidate
        return best

    def may_use(self, user, used):
        if user == used:
            return True
        if user.endswith('/tests'):
            owner = user[:-len('/tests')]
            base = self.allowed.get(owner, set())
            extra = self.allowed.get(user, set())
            permitted = {owner, 'sim/include'} | base | extra | {b + '/tests' for b in base}
            return used in permitted
        return used in self.allowed.get(user, set())


def walk(root):
    files = {}
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders if s not in SKIPPED and not s.startswith('build')]
        for name in names:
            if name.endswith(SOURCE_SUFFIXES) or name == 'CMakeLists.txt':
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, '/')
                with open(full, encoding='latin-1') as f:
                    files[rel] = f.read().splitlines()
    return files


def resolve(including, name, files, dirs):
    """The repository path an include names, or None when it is not in the tree."""
    here = os.path.dirname(including)
    local = os.path.normpath(os.path.join(here, name)).replace(os.sep, '/')
    if local in files or local in dirs:
        return local, name.startswith('.') or '/' not in name
    rooted = os.path.normpath(name).replace(os.sep, '/')
    if rooted in files:
        return rooted, True
    return None, False


def check_includes(files, table):
    problems = []
    dirs = {os.path.dirname(p) for p in files}
    for path, lines in sorted(files.items()):
        if not path.endswith(SOURCE_SUFFIXES):
            continue
        user = table.folder_of(path)
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            target, _ = resolve(path, name, files, dirs)
            if target is None:
                if '/' not in name:
                    problems.append(f'{path}:{number}: "{name}" is not in this folder; '
                                    f'write the include with its folder')
                continue
            if target in table.anywhere:
                continue
            used = table.folder_of(target)
            if user is None or used is None:
                problems.append(f'{path}:{number}: "{name}" reaches a folder the table does not name')
            elif not table.may_use(user, used):
                problems.append(f'{path}:{number}: {user} may not use {used} ("{name}")')
    return problems


TARGET_DEF = re.compile(r'^\s*(add_library|add_executable|kva_folder_library|kva_add_test)\(\s*([A-Za-z0-9_\-\$\{\}]+)')
LINK = re.compile(r'target_link_libraries\(\s*([A-Za-z0-9_\-\$\{\}]+)\s+(.*?)\)', re.S)
FOLDER_LIBRARY = re.compile(r'kva_folder_library\(\s*(\w+)(.*?)\)', re.S)
TEST_PROGRAM = re.compile(r'kva_add_test\(\s*(\w+)(.*?)\)', re.S)
KEYWORDS = {'PUBLIC', 'PRIVATE', 'INTERFACE', 'SOURCES', 'LIBS', 'MAIN_ONLY', 'GUI', 'SERIAL'}


def cmake_targets(files, table):
    """Target name -> folder, from the definitions in each CMakeLists.txt."""
    targets = dict(table.target_folders)
    for path, lines in files.items():
        if not path.endswith('CMakeLists.txt'):
            continue
        folder = table.folder_of(os.path.dirname(path))
        for line in lines:
            match = TARGET_DEF.match(line)
            if not match or '$' in match.group(2) or folder is None:
                continue
            kind, name = match.groups()
            owner = folder
            if kind == 'kva_add_test' and name.endswith('_tests') and not folder.endswith('/tests'):
                owner = folder + '/tests'
            targets.setdefault(name, owner)
            if kind == 'kva_folder_library':
                targets.setdefault(name + '_tests', folder + '/tests')
    # Every program library has an XP twin <name>_xp in its own folder (kva_xp_twin).
    for name, folder in list(targets.items()):
        if not name.endswith(('_tests', '_xp')):
            targets.setdefault(name + '_xp', folder)
    return targets


def check_links(files, table):
    problems = []
    targets = cmake_targets(files, table)
    for path, lines in sorted(files.items()):
        if not path.endswith('CMakeLists.txt'):
            continue
        text = '\n'.join(lines)
        folder = table.folder_of(os.path.dirname(path))
        uses = []
        for match in LINK.finditer(text):
            uses.append((match.start(), targets.get(match.group(1)), match.group(2).split()))
        for match in FOLDER_LIBRARY.finditer(text):
            words = match.group(2).split()
            libs = words[words.index('LIBS') + 1:] if 'LIBS' in words else []
            uses.append((match.start(), targets.get(match.group(1), folder), libs))
        for match in TEST_PROGRAM.finditer(text):
            words = match.group(2).split()
            libs = words[words.index('LIBS') + 1:] if 'LIBS' in words else []
            uses.append((match.start(), targets.get(match.group(1)), libs))
        for offset, user, libs in uses:
            number = text.count('\n', 0, offset) + 1
            for lib in libs:
                if lib in KEYWORDS or lib not in targets or user is None:
                    continue
                used = targets[lib]
                if not table.may_use(user, used):
                    problems.append(f'{path}:{number}: {user} may not link {lib} of {used}')
    return problems


def check(files, table):
    return check_includes(files, table) + check_links(files, table)


def selftest(root, table):
    files = walk(root)
    clean = check(files, table)
    failures = []
    if clean:
        failures.append('the tree itself is not clean')
    cases = [
        ('station/ProfileStore.cpp', '#include "MainFrame.h"', 'bare name of another folder'),
        ('station/ProfileStore.cpp', '#include "shell/MainFrame.h"', 'include against the table'),
        ('sim/core/SimCore.cpp', '#include "station/crypto/Pbkdf2.h"', 'simulation using the program'),
        ('station/CMakeLists.txt', 'target_link_libraries(station PUBLIC shellcore)', 'link against the table'),
        ('station/CMakeLists.txt', 'target_link_libraries(station_xp PUBLIC shellcore_xp)', 'XP twin against the table'),
        ('shell/MainFrame.cpp', '#include "xp/XpProfileStore.h"', 'the shell using the XP folder beside it'),
        ('shell/CMakeLists.txt', 'target_link_libraries(shellcore_xp PUBLIC xpcore)', 'the shell linking the XP folder'),
    ]
    for path, line, what in cases:
        changed = dict(files)
        changed[path] = files[path] + [line]
        found = [p for p in check(changed, table) if p.startswith(path + ':')]
        if not found:
            failures.append(f'not caught: {what} ({line} in {path})')
    for failure in failures:
        print('FAIL', failure)
    print(f'{len(cases) + 1 - len(failures)} passed, {len(failures)} failed')
    return 1 if failures else 0


def main(argv):
    table = Table(os.path.join(HERE, 'allowed.txt'))
    if len(argv) > 1 and argv[1] == '--selftest':
        root = argv[2] if len(argv) > 2 else os.path.normpath(os.path.join(HERE, '..', '..'))
        return selftest(root, table)
    root = argv[1] if len(argv) > 1 else os.path.normpath(os.path.join(HERE, '..', '..'))
    problems = check(walk(root), table)
    for problem in problems:
        print(problem)
    print('layering: %d files checked, %d problems' % (len(walk(root)), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
