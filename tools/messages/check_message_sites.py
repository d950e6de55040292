#!/usr/bin/env python3
"""The check `message_sites`: every message box and skin warning box of the program's sources
(message_sites.py finds them) has its case in message_cases.py, with the text the case shows as
the shipped language files and String.ini give it, or is exempt there with a reason.

    check_message_sites.py <source tree>      the check
    check_message_sites.py --list <tree>      every site and wrapper found
    check_message_sites.py --draft <tree>     the row every site would need
    check_message_sites.py --selftest         the check over made-up trees
"""
import json
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import message_cases  # noqa: E402
import message_sites  # noqa: E402

LANGUAGE_FILES = ("dist/Languages/Lang.ini", "dist/Languages/Lang0409.ini")
STRING_INI = "dist/String.ini"


def read_ini(path):
    """{section: {key: value}}, values read as the program reads them (blanks around a value
    dropped, a value in double quotes keeps its blanks)."""
    sections, current = {}, None
    if not os.path.exists(path):
        return sections
    with open(path, encoding="latin-1") as handle:
        for line in handle:
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                value = value.strip()
                if len(value) >= 2 and value[0] == value[-1] == '"':
                    value = value[1:-1]
                current[key.strip()] = value
    return sections


class Shipped:
    """The texts the shipped files give a site's sources."""

    def __init__(self, root):
        self.languages = {}
        for name in LANGUAGE_FILES:
            merged = {}
            for keys in read_ini(os.path.join(root, name)).values():
                merged.update(keys)
            self.languages[name] = merged
        self.strings = read_ini(os.path.join(root, STRING_INI))

    def texts(self, source):
        """[(where, text)]: the text of a source in each file that gives it; None for a key a
        language file lacks."""
        if source.kind == "language":
            return [(name, keys.get(source.name)) for name, keys in self.languages.items()]
        if source.kind == "ini":
            section, key = re.match(r"\[(.*)\] (.*)", source.name).groups()
            value = self.strings.get(section, {}).get(key)
            return [(STRING_INI if value is not None else "the program's default",
                     value if value is not None else source.default)]
        return [("the code", source.name)]


def plain(text):
    return " ".join((text or "").split())


def check(root):
    sites, wrappers = message_sites.gather(root)
    shipped = Shipped(root)
    cases, exempt = {}, {}
    for row in message_cases.CASES:
        cases.setdefault((row.file, row.function, row.text), []).append(row)
    for row in message_cases.EXEMPT:
        exempt[(row.file, row.function, row.text)] = row
    faults, seen = [], set()
    for site in sites:
        key = (site.path, site.function, site.text)
        if key in seen or key in exempt:
            seen.add(key)
            continue
        seen.add(key)
        rows = cases.get(key)
        if not rows:
            faults.append(missing_row(site, shipped))
            continue
        shown = set()
        for row in rows:
            parts = row_parts(site, row)
            shown.update(p.label() for p in parts)
            faults += wrong_texts(site, row, parts, shipped)
        for source in site.derived:
            if source.kind != "code" and source.label() not in shown:
                faults.append("%s:%d %s builds its text from %s, which no case of it shows: add its Case row "
                              "(parts=[%s])" % (site.path, site.line, site.function, source.label(),
                                                json.dumps(source.label())))
    for key in list(cases) + list(exempt):
        if key not in seen:
            faults.append("%s %s: the row for %s names no message site of the code (moved or gone? "
                          "mend or drop the row)" % key)
    return sites, wrappers, faults


def first_text(shipped, source):
    texts = [t for _, t in shipped.texts(source) if t is not None]
    return texts[0] if texts else "<%s is missing>" % source.name


def draft(site, shipped, case="<the case, as the user meets it>"):
    """The row a site needs, as it would stand in message_cases.py."""
    parts = site.sources or [d for d in site.derived if d.kind != "code"] or site.derived
    shows = " ".join(first_text(shipped, s) for s in parts) if parts else "<the text it shows>"
    extra = "" if site.sources else ",\n         parts=[%s]" % ", ".join(json.dumps(p.label()) for p in parts)
    return "    Case(%s, %s, %s,\n         %s,\n         %s%s)," % (
        json.dumps(site.path), json.dumps(site.function), json.dumps(site.text), json.dumps(case),
        json.dumps(" ".join(shows.split())), extra)


def missing_row(site, shipped):
    return ("%s:%d %s shows %s, a message without a case. Add to CASES of tools/messages/message_cases.py, "
            "in its group:\n%s\nor to EXEMPT: Exempt(%s, %s, %s, \"<why it is no refusal or warning of a user's "
            "case>\")," % (site.path, site.line, site.function, site.text, draft(site, shipped),
                           json.dumps(site.path), json.dumps(site.function), json.dumps(site.text)))


def row_parts(site, row):
    if row.parts:
        return [message_sites.Source(*parse_part(p)) for p in row.parts]
    return site.sources or [d for d in site.derived if d.kind != "code"] or site.derived


def named_by(source, site):
    """A row's part is one the site draws on: the same text, or a String.ini key the code
    picks among its own literals."""
    for known in site.sources + site.derived:
        if known.label() == source.label():
            return True
        if source.kind == "ini" and known.kind == "code" and source.name.endswith("] " + known.name):
            return True
    return False


def pattern_of(text):
    """A shipped text as a pattern: what the code formats into it (%d, %s) matches anything."""
    pieces = re.split(r"%[-0-9.]*[a-zA-Z]", plain(text))
    return ".*?".join(re.escape(p) for p in pieces)


def wrong_texts(site, row, parts, shipped):
    """A row's text against the shipped texts of its parts: a site that names one text shows it
    alone; otherwise each part appears in the row's text."""
    where = "%s:%d %s (%s)" % (site.path, site.line, site.function, row.case)
    if not parts:
        return ["%s: the code builds the text; the row must name the texts it is built from (parts=...)" % where]
    faults = []
    known = site.sources + site.derived
    for source in parts:
        if row.parts and known and not named_by(source, site):
            faults.append("%s: the row names %s, which the site does not show" % (where, source.label()))
        for file, text in shipped.texts(source):
            if text is None:
                faults.append("%s: %s lacks %s" % (where, file, source.name))
            elif len(site.sources) == 1 and not re.fullmatch(pattern_of(text), plain(row.shows)):
                faults.append("%s: the row says \"%s\", %s gives %s \"%s\"" % (where, row.shows, file, source.name, text))
            elif not re.search(pattern_of(text), plain(row.shows)):
                faults.append("%s: the row's text \"%s\" lacks %s \"%s\" of %s" % (where, row.shows, source.name, text, file))
    return faults


def parse_part(part):
    """A row's part: "IDS_KEY", "[Section] Key|default" or a text of the code in quotes."""
    if part.startswith("IDS_"):
        return ("language", part)
    if part.startswith("["):
        name, _, default = part.partition("|")
        return ("ini", name, default)
    return ("code", part.strip('"'))


def main(argv):
    if argv[:1] == ["--selftest"]:
        return selftest()
    if argv[:1] == ["--draft"]:
        sites, _, _ = check(argv[-1])
        shipped, done = Shipped(argv[-1]), set()
        for site in sites:
            if (site.path, site.function, site.text) not in done:
                done.add((site.path, site.function, site.text))
                print(draft(site, shipped))
        return 0
    listing = argv[:1] == ["--list"]
    root = argv[-1]
    sites, wrappers, faults = check(root)
    if listing:
        for name, (index, where) in sorted(wrappers.items()):
            print("wrapper %s (text argument %d): %s" % (name, index, where))
        for site in sites:
            print("%s:%d %s: %s" % (site.path, site.line, site.function, site.text))
    for fault in faults:
        print(fault)
    print("%d message sites, %d wrappers, %d faults" % (len(sites), len(wrappers), len(faults)))
    return 1 if faults else 0


SELFTEST_LANG = "[Strings]\nIDS_SAY=Say it.\nIDS_EMPTY=Fill it in.\nIDS_LONG=Too long.\n"
SELFTEST_SOURCE = r'''
int ShowWarningMessage(CString text);
namespace {
void Tell(const CString& what, int n) { KvaMessageBox(nullptr, what.GetString(), "c", 0); }
const CString* VerdictText(Verdict v, const CLanguageTable& texts)
{
    return v == Verdict::Empty ? &texts.IDS_EMPTY : &texts.IDS_LONG;
}
}
void CPage::OnSave()
{
    if (a) ShowWarningMessage(g_LangTable.IDS_SAY);
    if (b) Tell("Built in.", 1); // a wrapper found from its body
    const CString* text = VerdictText(Check(), g_LangTable);
    if (text) ShowWarningMessage(*text); // its texts found from the rule's body
%s
}
'''


def selftest():
    rows = [message_cases.Case("page/Page.cpp", "OnSave", "IDS_SAY", "a", "Say it."),
            message_cases.Case("page/Page.cpp", "OnSave", '"Built in."', "b", "Built in."),
            message_cases.Case("page/Page.cpp", "OnSave", "*text", "c empty", "Fill it in.", parts=["IDS_EMPTY"]),
            message_cases.Case("page/Page.cpp", "OnSave", "*text", "c long", "Too long.", parts=["IDS_LONG"])]
    trials = [
        ("every site has its row", "", rows, [], 0),
        ("a new site without a row", '    ShowWarningMessageEx("New.", TRUE);', rows, [], 1),
        ("a row whose text is not the shipped one", "",
         [message_cases.Case("page/Page.cpp", "OnSave", "IDS_SAY", "a", "Said.")] + rows[1:], [], 1),
        ("a row without a site", "", rows + [message_cases.Case("page/Page.cpp", "OnSave", "IDS_GONE", "c", "x")], [], 1),
        ("a text the rule shows without its case", "", rows[:3], [], 1),
        ("a case of a text the rule does not show", "",
         rows + [message_cases.Case("page/Page.cpp", "OnSave", "*text", "d", "Say it.", parts=["IDS_SAY"])], [], 1),
        ("an exempt site", '    AfxMessageBox("Debug.");', rows,
         [message_cases.Exempt("page/Page.cpp", "OnSave", '"Debug."', "a developer's box")], 0),
    ]
    failed = 0
    saved = message_cases.CASES, message_cases.EXEMPT
    for name, extra, case_rows, exempt_rows, expected in trials:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "page"))
            os.makedirs(os.path.join(root, "dist", "Languages"))
            with open(os.path.join(root, "page", "Page.cpp"), "w") as handle:
                handle.write(SELFTEST_SOURCE % extra)
            for file in LANGUAGE_FILES:
                with open(os.path.join(root, file), "w") as handle:
                    handle.write(SELFTEST_LANG)
            message_cases.CASES, message_cases.EXEMPT = case_rows, exempt_rows
            _, wrappers, faults = check(root)
            got = min(len(faults), 1)
            if got != expected or "Tell" not in wrappers:
                failed += 1
                print("selftest %s: %d faults, wrappers %s" % (name, len(faults), sorted(wrappers)))
                for fault in faults:
                    print("   ", fault)
    message_cases.CASES, message_cases.EXEMPT = saved
    print("selftest: %d of %d trials failed" % (failed, len(trials)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
