"""Finds every place the program's sources show a message box or a skin warning box.

A message function is one of the box primitives below, or any function of the tree that passes
one of its own parameters on as the text of a message function (a wrapper, found from the code
until no new one turns up). A site is a call of a message function, inside a function body,
whose text is not the enclosing function's parameter: its text is named by the argument as
written (a language key, a String.ini read, a literal or an expression).
"""
import os
import re

# The primitives: name -> index of the text argument.
PRIMITIVES = {
    "MessageBoxA": 1,  # the system's (classlib's KvaMessageBox alone may call them)
    "MessageBoxW": 1,
    "MessageBoxExA": 1,
    "KvaMessageBox": 1,
    "AfxMessageBox": 0,
    "MessageBox": 0,  # CWnd::MessageBox
    "ShowWarningMessage": 0,
    "ShowWarningMessageEx": 0,
}

# Top folders that are not the program: the simulated adapter, tests, tools, benchmarks.
NOT_PROGRAM = {"sim", "tools", "bench", "cmake", "build", "docs", "dist"}


class Site:
    def __init__(self, path, line, function, callee, text, sources, derived=()):
        self.path, self.line, self.function, self.callee = path, line, function.split("::")[-1], callee
        # The texts the argument names itself, and those the code builds its text from.
        self.sources, self.derived = sources, list(derived)
        # What the table knows the site by: its texts, or the argument as written.
        self.text = " + ".join(s.label() for s in sources) if sources else text


def mask(source):
    """The source with comments, preprocessor lines and the insides of literals blanked (same
    offsets), so that brackets are only code's."""
    out = list(source)
    i, n = 0, len(source)
    at_line_start = True
    while i < n:
        c = source[i]
        if at_line_start and c == "#":
            while i < n and source[i] != "\n":
                if source[i] == "\\" and i + 1 < n and source[i + 1] == "\n":
                    out[i] = " "
                    i += 2
                    continue
                out[i] = " "
                i += 1
            continue
        if c == "/" and source.startswith("//", i):
            while i < n and source[i] != "\n":
                out[i] = " "
                i += 1
            continue
        if c == "/" and source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            for k in range(i, end):
                if source[k] != "\n":
                    out[k] = " "
            i = end
            continue
        if c in "\"'" and not (c == "'" and i > 0 and source[i - 1].isalnum()):
            k = i + 1
            while k < n and source[k] != c:
                k += 2 if source[k] == "\\" else 1
            for j in range(i + 1, min(k, n)):
                out[j] = "x"
            i = k + 1
            at_line_start = False
            continue
        if c == "\n":
            at_line_start = True
        elif not c.isspace():
            at_line_start = False
        i += 1
    return "".join(out)


def matching(masked, open_at):
    """Offset of the bracket closing the one at `open_at`."""
    pairs = {"(": ")", "{": "}", "[": "]"}
    stack = []
    for i in range(open_at, len(masked)):
        c = masked[i]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")}]":
            if not stack:
                return -1
            stack.pop()
            if not stack:
                return i
    return -1


def split_arguments(source, masked, start, end):
    """The top-level comma-separated parts of source[start:end], stripped."""
    parts, depth, begin = [], 0, start
    for i in range(start, end):
        c = masked[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(" ".join(source[begin:i].split()))
            begin = i + 1
    tail = " ".join(source[begin:end].split())
    if tail or parts:
        parts.append(tail)
    return parts


HEADER = re.compile(r"([A-Za-z_~][\w:~]*)\s*$")
MACRO_LINES = re.compile(r"(\s*[A-Z_][A-Z0-9_]*\s*\((?:[^()]|\([^()]*\))*\)[ \t]*\n)+")
SCOPE = re.compile(r"^\s*(template\s*<.*>\s*)?(namespace|class|struct|union|enum|extern)\b", re.S)


def functions(source, masked):
    """(name, parameter names, body start, body end, parameter declarations) of every function
    body of a file; class and
    namespace bodies are searched for member functions, other braces (initializers) skipped."""
    found = []

    def walk(begin, end):
        boundary = begin
        i = begin
        while i < end:
            c = masked[i]
            if c in ";}":
                boundary = i + 1
            elif c == "{":
                close = matching(masked, i)
                if close < 0:
                    return
                header = masked[boundary:i]
                # Macro lines without a semicolon (the message maps) belong to no header.
                macros = MACRO_LINES.match(header)
                if macros:
                    boundary += macros.end()
                    header = masked[boundary:i]
                if SCOPE.match(header):
                    walk(i + 1, close)
                elif "=" not in header.split("(")[0] and "(" in header:
                    paren = header.index("(")
                    name = HEADER.search(header[:paren])
                    paren_close = matching(masked, boundary + paren)
                    if name and paren_close > 0:
                        params = split_arguments(source, masked, boundary + paren + 1, paren_close)
                        found.append((name.group(1), [parameter_name(p) for p in params], i, close, params))
                i = close
                boundary = close + 1
            i += 1

    walk(0, len(masked))
    return found


def parameter_name(declaration):
    declaration = declaration.split("=")[0].strip()
    words = re.findall(r"[A-Za-z_]\w*", declaration)
    return words[-1] if words else ""


def passed_parameter(text, params):
    """The index of the parameter the text argument passes on unchanged, or -1."""
    core = re.sub(r"\.GetString\(\)$", "", text.strip())
    core = re.sub(r"^static_cast<[^>]*>\((.*)\)$", r"\1", core)
    core = core.lstrip("*&").strip()
    return params.index(core) if core in params else -1


def program_sources(root):
    for folder in sorted(os.listdir(root)):
        top = os.path.join(root, folder)
        if folder.startswith(".") or folder in NOT_PROGRAM or not os.path.isdir(top):
            continue
        for directory, subfolders, files in os.walk(top):
            subfolders[:] = sorted(s for s in subfolders if s != "tests")
            for name in sorted(files):
                if name.endswith((".cpp", ".h", ".c")):
                    path = os.path.join(directory, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/"), path


def gather(root):
    """(sites, wrappers): the sites of the tree, and the wrapper functions found (name ->
    (text argument index, String.ini section when that argument is a key of it, where))."""
    files = []
    for relative, path in program_sources(root):
        with open(path, encoding="latin-1") as handle:
            source = handle.read()
        masked = mask(source)
        files.append((relative, source, masked, functions(source, masked)))
    message_functions = {name: (index, None) for name, index in PRIMITIVES.items()}
    while True:
        sites, wrappers = scan(files, message_functions)
        added = {name: w[:2] for name, w in wrappers.items() if name not in message_functions}
        if not added:
            return sites, wrappers
        message_functions.update(added)


def statements_making(variable, source, masked, body_start, call_at):
    """The statements of a function body, before the call, that give `variable` its text."""
    pattern = re.compile(r"\b" + re.escape(variable) + r"\s*(=(?!=)|\+=|\.Format\s*\(|\(|\{|\[)")
    found = []
    for match in pattern.finditer(masked, body_start, call_at):
        end, depth = match.start(), 0
        while end < call_at:
            c = masked[end]
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
            elif c == ";" and depth <= 0:
                break
            end += 1
        found.append(source[match.start() : end])
    # snprintf(variable, ...) and the like write it too.
    for match in re.finditer(r"\w+\s*\((?:[^;()]*,)?\s*" + re.escape(variable) + r"\s*[,)]", masked[body_start:call_at]):
        at = body_start + match.start()
        close = matching(masked, masked.index("(", at))
        found.append(source[at : close + 1])
    return found


def called_sources(statement, bodies_by_name, message_functions, depth=2):
    """Language keys and String.ini texts of the tree's functions a statement calls."""
    found = []
    if depth == 0:
        return found
    for name in re.findall(r"\b([A-Za-z_]\w*)\s*\(", mask(statement)):
        if name in INI_READERS or name in message_functions or name not in bodies_by_name:
            continue
        for body in bodies_by_name[name]:
            found += sources_of(body, "", [])
            found += called_sources(body, bodies_by_name, message_functions, depth - 1)
    return found


def scan(files, message_functions):
    """One pass over the tree with the message functions known so far."""
    call = re.compile(r"(?<![\w])(?:::)?(" + "|".join(sorted(message_functions, key=len, reverse=True)) + r")\s*\(")
    context = Context(files, message_functions)
    sites, wrappers = [], {}
    for relative, source, masked, bodies in files:
        for match in call.finditer(masked):
            start = match.start(1)
            inside = [f for f in bodies if f[2] < start < f[3]]
            if not inside:
                continue  # a declaration
            function = max(inside, key=lambda f: f[2])
            index, section = message_functions[match.group(1)]
            arguments = split_arguments(source, masked, match.end(), matching(masked, match.end() - 1))
            if index >= len(arguments):
                continue
            line = source.count("\n", 0, start) + 1
            where = "%s:%d %s" % (relative, line, function[0])
            kind, first, second = texts_of_call(context, source, masked, function, start, arguments, index, section)
            if kind == "wrapper":
                wrappers.setdefault(function[0].split("::")[-1], (first, second, where))
            else:
                sites.append(Site(relative, line, function[0], match.group(1), arguments[index], first, second))
    return sites, wrappers


class Context:
    """What every call's texts are looked up in: all sources, and the tree's functions by name."""

    def __init__(self, files, message_functions):
        self.sources = [f[1] for f in files]
        self.message_functions = message_functions
        self.bodies = {}
        for _, source, _, bodies in files:
            for name, _, start, end, _ in bodies:
                self.bodies.setdefault(name.split("::")[-1], []).append(source[start:end])


def texts_of_call(context, source, masked, function, call_at, arguments, index, section):
    """("wrapper", index, section) when the enclosing function passes its caller's text on;
    else ("site", direct, derived): the texts the argument names, or those the code builds it
    from."""
    _, params, body_start, _, declarations = function
    text = arguments[index]
    passed = passed_parameter(text, params)
    if passed >= 0:
        return ("wrapper", passed, section)
    if section:
        key = literal_text(text)
        default = literal_text(arguments[index + 1]) if index + 1 < len(arguments) else None
        return ("site", [Source("ini", "[%s] %s" % (section, key), default)] if key else [], [])
    direct = sources_of(text, source, context.sources)
    if direct:
        return ("site", direct, [])
    variable = re.sub(r"\.GetString\(\)$", "", text.strip().lstrip("*&").strip())
    if re.fullmatch(r"[A-Za-z_]\w*", variable):
        made = statements_making(variable, source, masked, body_start, call_at)
    else:
        made = [text]
    texts = [p if TEXT_TYPE.search(d) else "" for p, d in zip(params, declarations)]
    wrapped = wrapper_parameter(made, texts, variable)
    if wrapped:
        return ("wrapper",) + wrapped
    derived = []
    for statement in made:
        derived += sources_of(statement, source, context.sources)
        derived += called_sources(statement, context.bodies, context.message_functions)
    return ("site", [], [d for d in derived if d.kind != "code" or has_words(d.name)])


def has_words(literal):
    """A literal that can be a message: three letters or more beside its format fields."""
    return len(re.findall(r"[A-Za-z]", re.sub(r"%[-0-9.]*[a-zA-Z]", "", literal))) >= 3


TEXT_TYPE = re.compile(r"\b(char|CString|string|LPCSTR|LPCTSTR)\b")


def wrapper_parameter(statements, params, variable):
    """(index, String.ini section or None) of the parameter a function's text is made of, or
    None: the text is the parameter itself, formatted by it, or read from String.ini by it as a
    key; the function then shows its caller's text (or its caller's String.ini key)."""
    for statement in statements:
        masked = mask(statement)
        for reader, (section, key_index) in INI_READERS.items():
            for match in re.finditer(r"\b" + reader + r"\s*\(", masked):
                close = matching(masked, match.end() - 1)
                arguments = split_arguments(statement, masked, match.end(), close)
                if len(arguments) > key_index and arguments[key_index] and arguments[key_index] in params:
                    sec = section or literal_text(arguments[0])
                    return (params.index(arguments[key_index]), sec)
        for index, param in enumerate(params):
            if not param:
                continue
            p = re.escape(param)
            v = re.escape(variable)
            if re.search(r"\b(Format|s?n?printf)\s*\((\s*" + v + r"\s*,[^,]*,)?\s*" + p + r"\s*[,)]", masked) or \
                    re.fullmatch(r"\s*" + v + r"\s*(=|\(|\{)\s*" + p + r"\s*[)}]?\s*", masked):
                return (index, None)
    return None


# Functions that read a text of String.ini: name -> (section, or None when it is the first
# argument; index of the key argument).
INI_READERS = {
    "ReadStringIni": (None, 1),
    "MessageBoxText": ("MessageBox", 0),
    "EzsetupBoxText": ("MessageBox", 0),
    "MessageText": ("MessageBox", 0),
    "WpsStatusTextByKey": ("WPSStatus", 0),
}
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
LANGUAGE_KEY = re.compile(r"\b(?:g_LangTable|texts)\s*(?:\.|->)\s*(IDS_\w+)")


def unescape(literal):
    return bytes(literal, "latin-1").decode("unicode_escape")


def literal_text(expression):
    """The text of adjacent string literals, or None when the expression is something else."""
    parts = LITERAL.findall(expression)
    rest = LITERAL.sub("", expression).strip()
    return "".join(unescape(p) for p in parts) if parts and not rest else None


def named_constant(name, source, all_sources):
    """The literal a constant of this name is defined with, in its file first."""
    pattern = re.compile(r"\b" + re.escape(name) + r"\s*(?:\[\s*\])?\s*=\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+);")
    for text in [source] + all_sources:
        found = pattern.search(text)
        if found:
            return literal_text(found.group(1))
    return None


class Source:
    """One text a site shows: a language key, a String.ini key with the program's default, or a
    text of the code."""

    def __init__(self, kind, name, default=None):
        self.kind, self.name, self.default = kind, name, default

    def label(self):
        return self.name if self.kind != "code" else '"%s"' % self.name.replace("\n", "\\n")


def sources_of(text, source, all_sources):
    """The texts an argument names, in order; empty when it names none."""
    found = []
    masked = mask(text)
    spans = []
    for reader, (section, key_index) in INI_READERS.items():
        for match in re.finditer(r"\b" + reader + r"\s*\(", masked):
            close = matching(masked, match.end() - 1)
            arguments = split_arguments(text, masked, match.end(), close)
            if len(arguments) <= key_index + 1:
                continue
            key = literal_text(arguments[key_index])
            sec = section or literal_text(arguments[0]) or named_constant(arguments[0], source, all_sources)
            if key is None or sec is None:
                continue
            default = literal_text(arguments[key_index + 1])
            found.append((match.start(), Source("ini", "[%s] %s" % (sec, key), default)))
            spans.append((match.start(), close))
    for match in LANGUAGE_KEY.finditer(text):
        found.append((match.start(), Source("language", match.group(1))))
    for match in LITERAL.finditer(text):
        if not any(a <= match.start() <= b for a, b in spans):
            found.append((match.start(), Source("code", unescape(match.group(1)))))
    if not found:
        bare = text.strip().lstrip("*&")
        if re.fullmatch(r"k[A-Z]\w*", bare):
            constant = named_constant(bare, source, all_sources)
            if constant is not None:
                found.append((0, Source("code", constant)))
    return [s for _, s in sorted(found, key=lambda f: f[0])]
