#!/usr/bin/env python3
"""Moves the inline three-language texts into Qt's translation catalogues.

Older code wrote each visible text at its call site in English, French and
Turkish (`Tr3(en, fr, tr)`, `{en, fr, tr}` where a Tr3 is expected,
`Tr3::same(fr)`, `AppLocalizations::text(en, fr, tr)`, `x.pick(en, fr, tr)`
and small per-file wrappers of those). This script rewrites every such site
into the Qt form keyed by the French text (French is the interface's fallback,
so it is the source language):

    Tr3(u"Brands", u"Marques", u"Markalar")   ->  Tr3("BrandsScreen", "Marques")
    AppLocalizations::text(u"A", u"B", u"C")  ->  QCoreApplication::translate("Ctx", "B")

The context is the file's name in CamelCase (brands_screen.cpp ->
"BrandsScreen"). Two sites of one file that share a French text but not its
translations get the English text as disambiguation. The English and Turkish
texts found at the sites are written into translations/corvanta_{en,tr}.ts
after lupdate has collected the messages; texts that existed in French only
are filled from tools/l10n/french_only.tsv, and tools/l10n/overrides.tsv holds
translations corrected by hand (applied on every run).

Re-runnable: converted sites are left alone, catalogues keep what a
translator wrote. Usage:
    tools/l10n/convert_inline_texts.py            convert, update, fill
    tools/l10n/convert_inline_texts.py --fill     update and fill the catalogues only
    tools/l10n/convert_inline_texts.py --report   list what is left to convert
    tools/l10n/convert_inline_texts.py --check    what scripts/test runs: nothing inline, nothing unfinished,
                                                  no plain French literal in screen code (plain_french.py)
"""
from __future__ import annotations

import argparse
import collections
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plain_french  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANGS = ("fr", "en", "tr")
TS_DIR = os.path.join(ROOT, "translations")
HERE = os.path.dirname(os.path.abspath(__file__))
QT_BIN = os.environ.get("QT_TOOLS_DIR", "/usr/lib/qt6/bin")
# The options CMake's lupdate target uses as well (see CMakeLists.txt).
LUPDATE_OPTIONS = ["-source-language", "fr_FR", "-tr-function-alias", "translate+=Tr3",
                   "-locations", "none", "-no-obsolete", "-no-ui-lines", "-silent"]
SKIP_FILES = {"src/app/kit/tr3.h", "src/app/kit/tr3.cpp"}
SCAN_DIRS = ("src",)


# ---------------------------------------------------------------- lexing
def code_mask(s: str) -> list[bool]:
    """True for every character that is code (not a comment, string or char literal)."""
    mask = [True] * len(s)
    i, n = 0, len(s)
    while i < n:
        c = s[i]
        if c == "/" and i + 1 < n and s[i + 1] == "/":
            j = s.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                mask[k] = False
            i = j
        elif c == "/" and i + 1 < n and s[i + 1] == "*":
            j = s.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                mask[k] = False
            i = j
        elif c == 'R' and i + 1 < n and s[i + 1] == '"' and (i == 0 or not (s[i - 1].isalnum() or s[i - 1] == "_") or s[i - 1] in "uUL8"):
            m = re.match(r'R"([^(]*)\(', s[i:])
            if not m:
                i += 1
                continue
            end = s.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            for k in range(i, j):
                mask[k] = False
            i = j
        elif c == '"' or c == "'":
            # a digit separator (1'000) is code, not a character literal
            if c == "'" and i > 0 and (s[i - 1].isalnum() and s[i - 1] not in "uUL8"):
                i += 1
                continue
            j = i + 1
            while j < n and s[j] != c and s[j] != "\n":
                j += 2 if s[j] == "\\" else 1
            for k in range(i, min(j + 1, n)):
                mask[k] = False
            i = j + 1
        else:
            i += 1
    return mask


LIT = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
GAP = re.compile(r'(?:\s|//[^\n]*\n|/\*.*?\*/)*', re.S)


def literal_sequence(arg: str):
    """The decoded text of an argument made only of adjacent u"..." literals, else None."""
    a = arg.strip()
    if not a.startswith('u"'):
        return None
    pos, out = 0, []
    while pos < len(a):
        m = LIT.match(a, pos)
        if not m or not a[pos:m.end()].startswith('u"'):
            return None
        out.append(decode(m.group(1)))
        pos = GAP.match(a, m.end()).end()
    return "".join(out)


def decode(body: str) -> str:
    out, i = [], 0
    simple = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "'": "'", "\\": "\\", "0": "\0", "?": "?", "a": "\a"}
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e == "u":
            out.append(chr(int(body[i + 2:i + 6], 16)))
            i += 6
        elif e == "U":
            out.append(chr(int(body[i + 2:i + 10], 16)))
            i += 10
        elif e == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        else:
            out.append(simple.get(e, e))
            i += 2
    return "".join(out)


def narrow(arg: str) -> str:
    """The same literal sequence with its u prefixes dropped (UTF-8 source)."""
    a = arg.strip()
    out, pos = [], 0
    for m in re.finditer(r'u"((?:[^"\\\n]|\\.)*)"', a):
        out.append(a[pos:m.start()])
        out.append('"' + m.group(1) + '"')
        pos = m.end()
    out.append(a[pos:])
    return "".join(out)


def quote(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def split_args(s: str, open_pos: int):
    """Arguments of the bracket opened at open_pos: (list of (start, end), close position)."""
    pairs = {"(": ")", "{": "}", "[": "]"}
    closer = pairs[s[open_pos]]
    depth, i, start, args = 0, open_pos + 1, open_pos + 1, []
    stack = []
    n = len(s)
    while i < n:
        c = s[i]
        if c in "\"'":
            m = re.compile(r'"(?:[^"\\\n]|\\.)*"' if c == '"' else r"'(?:[^'\\\n]|\\.)*'").match(s, i)
            i = m.end() if m else i + 1
            continue
        if s.startswith("//", i):
            i = s.find("\n", i)
            continue
        if s.startswith("/*", i):
            i = s.find("*/", i) + 2
            continue
        if c in pairs:
            stack.append(pairs[c])
        elif stack and c == stack[-1]:
            stack.pop()
        elif not stack and c == closer:
            args.append((start, i))
            return args, i
        elif not stack and c == ",":
            args.append((start, i))
            start = i + 1
        i += 1
    return None, None


def context_for(path: str) -> str:
    base = os.path.splitext(os.path.basename(path))[0]
    return "".join(p[:1].upper() + p[1:] for p in base.split("_") if p)


# ---------------------------------------------------------------- sites
Site = collections.namedtuple("Site", "path start end kind ctx fr en tr")

ALIAS_DEF = re.compile(
    r'(?:^|\n)([ \t]*)(?:(?:static\s+)?QString\s+(\w+)|(?:const\s+)?auto\s+(\w+)\s*=\s*\[\s*&?\s*\])\s*'
    r'\(\s*QStringView\s+(\w+)\s*,\s*QStringView\s+(\w+)\s*,\s*QStringView\s+(\w+)\s*\)\s*(?:const\s*)?'
    r'\{\s*return\s+(?:AppLocalizations::text|[\w:]*pick)\s*\(\s*\4\s*,\s*\5\s*,\s*\6\s*\)\s*;\s*\}\s*;?[ \t]*(?=\n)')
ALIAS_DECL = re.compile(r'\nQString\s+(\w+)\s*\(\s*QStringView\s+\w+\s*,\s*QStringView\s+\w+\s*,\s*QStringView\s+\w+\s*\)\s*;[ \t]*(?=\n)')
GLOBAL_ALIASES = set()


def find_global_aliases(files):
    for path, text in files.items():
        if path.endswith(".h"):
            for m in ALIAS_DECL.finditer(text):
                GLOBAL_ALIASES.add(m.group(1))


STARTS = re.compile(
    r'(?P<same>\bTr3::same\s*\()'
    r'|(?P<decl>\bTr3\s+(?P<name>[A-Za-z_]\w*)\s*[({])'
    r'|(?P<tr3>(?<![\w:.>])Tr3\s*[({])'
    r'|(?P<text>\b(?:AppLocalizations|L)::text\s*\()'
    r'|(?P<pick>(?:(?:\b[A-Za-z_]\w*::)*\b[A-Za-z_]\w*(?:\((?:[^()]|\([^()]*\))*\))?\s*(?:\.|->)\s*)?\bpick\s*\()'
    r'|(?P<alias>(?<![\w:.>])(?P<aname>[A-Za-z_]\w*)\s*\()'
    r'|(?P<brace>\{)')


# A table's rows are converted only where its struct declares the texts in this order.
ROW_STRUCT = re.compile(r'const char16_t\s*\*\s*en;\s*const char16_t\s*\*\s*fr;\s*const char16_t\s*\*\s*tr;')


def scan_file(path: str, text: str):
    """The inline sites of one file (without the context-wide disambiguation)."""
    mask = code_mask(text)
    aliases = set(GLOBAL_ALIASES)
    for m in ALIAS_DEF.finditer(text):
        aliases.add(m.group(2) or m.group(3))
    uses_l = re.search(r'\busing\s+L\s*=\s*AppLocalizations\s*;', text) is not None
    ctx = context_for(path)
    sites, left = [], []
    pos = 0
    while True:
        m = STARTS.search(text, pos)
        if not m:
            break
        pos = m.start() + 1
        if not mask[m.start()]:
            continue
        kind = m.lastgroup if m.lastgroup not in ("name", "aname") else None
        for k in ("same", "decl", "tr3", "text", "pick", "alias", "brace"):
            if m.group(k):
                kind = k
                break
        if kind == "text" and m.group(0).startswith("L::") and not uses_l:
            continue
        if kind == "alias" and m.group("aname") not in aliases:
            continue
        open_pos = m.end() - 1
        args, close = split_args(text, open_pos)
        if args is None:
            continue
        vals = [text[a:b] for a, b in args]
        if kind == "same":
            if len(vals) != 1:
                continue
            arg = vals[0].strip()
            if literal_sequence(arg) is not None or TERNARY.fullmatch(arg):
                sites.append(Site(path, m.start(), close + 1, "same", ctx, vals[0], None, None))
                pos = close + 1
            else:
                # data or a text translated elsewhere: shown as it is; sites inside are still converted
                sites.append(Site(path, m.start(), open_pos + 1, "untranslated", ctx, None, None, None))
                pos = open_pos + 1
            continue
        if kind == "brace" and len(vals) > 3 and ROW_STRUCT.search(text):
            # a table row: {key, u"en", u"fr", u"tr", ...} -> {key, QT_TRANSLATE_NOOP("Ctx", "fr"), ...}
            lits = [literal_sequence(v) for v in vals]
            runs = [i for i in range(len(vals) - 2) if all(l is not None for l in lits[i:i + 3])]
            # a leading code ({u"paid", u"Paid", u"Payée", u"Ödendi"}) is the row's key
            if len(runs) == 2 and runs[0] == 0 and re.fullmatch(r"[a-z0-9_.-]*", lits[0] or "x") and sum(l is not None for l in lits) == 4:
                runs = [1]
            if len(runs) == 1 and sum(l is not None for l in lits) in (3, 4 if runs == [1] else 3):
                i = runs[0]
                a, b = args[i][0], args[i + 2][1]
                lead = text[a:args[i][1]]
                lead_ws = lead[:len(lead) - len(lead.lstrip())]
                sites.append(Site(path, a + len(lead_ws), b, "row", ctx, (narrow(vals[i + 1]), lits[i + 1]), lits[i], lits[i + 2]))
            continue
        if len(vals) != 3:
            continue
        lits = [literal_sequence(v) for v in vals]
        if any(l is None for l in lits):
            if kind != "brace" and any(v.strip().startswith('u"') for v in vals):
                left.append((path, text.count("\n", 0, m.start()) + 1, m.group(0)))
            continue
        en, fr, tr = lits
        start = m.start()
        if kind == "decl":
            start = m.start("name")
        sites.append(Site(path, start, close + 1, kind, ctx, narrow(vals[1]), en, tr)._replace(fr=(narrow(vals[1]), fr)))
        pos = close + 1
    return sites, left


TERNARY = re.compile(r'(.+?)\s*\?\s*(u"(?:[^"\\\n]|\\.)*")\s*:\s*(u"(?:[^"\\\n]|\\.)*")', re.S)


def french_of(site):
    return site.fr[1] if isinstance(site.fr, tuple) else None


# ---------------------------------------------------------------- catalogues
def read_ts(path):
    """{(context, source, comment): {"numerus": bool, "forms": [...], "finished": bool}}"""
    out = {}
    if not os.path.exists(path):
        return out
    root = ET.parse(path).getroot()
    for c in root.findall("context"):
        name = c.findtext("name")
        for msg in c.findall("message"):
            src = msg.findtext("source") or ""
            com = msg.findtext("comment") or ""
            t = msg.find("translation")
            forms = [f.text or "" for f in t.findall("numerusform")] if msg.get("numerus") == "yes" else [t.text or ""]
            out[(name, src, com)] = {"finished": t.get("type") not in ("unfinished", "obsolete", "vanished") and all(forms),
                                    "forms": forms, "numerus": msg.get("numerus") == "yes"}
    return out


def load_table(name):
    """A tab-separated table: context (or *), French, English, Turkish[, French plural forms]."""
    rows = []
    path = os.path.join(HERE, name)
    if not os.path.exists(path):
        return rows
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            while len(cols) < 4:
                cols.append("")
            rows.append([c.replace("\\n", "\n").replace("\\t", "\t") for c in cols])
    return rows


def table_lookup(rows):
    exact, anywhere = {}, {}
    for r in rows:
        ctx, fr = r[0], r[1]
        val = {"en": r[2], "tr": r[3], "fr": r[4] if len(r) > 4 else ""}
        if ctx == "*":
            anywhere[fr] = val
        else:
            exact[(ctx, fr)] = val
    return exact, anywhere


def forms_for(text, numerus, lang):
    """Numerus forms from a text written "singular|plural" (one form in Turkish)."""
    if not numerus:
        return [text]
    parts = text.split("|")
    count = 1 if lang == "tr" else 2
    if len(parts) == 1:
        parts = parts * count
    return parts[:count] if lang != "tr" else [parts[-1] if len(parts) == 1 else parts[0]]


def run_lupdate():
    src_dirs = [os.path.join(ROOT, "src")]
    for lang in LANGS:
        ts = os.path.join(TS_DIR, f"corvanta_{lang}.ts")
        cmd = [os.path.join(QT_BIN, "lupdate")] + LUPDATE_OPTIONS + ["-target-language", lang] + \
            ["-extensions", "cpp,h"] + src_dirs + ["-ts", ts]
        subprocess.run(cmd, check=True, cwd=ROOT)


# Contexts whose French-only texts stay French in every language: the
# operator console (its settings page has its three languages inline).
FRENCH_ONLY_CONTEXTS = set()


def find_french_only_contexts():
    for dp, dn, fn in os.walk(os.path.join(ROOT, "src", "superadmin")):
        for f in fn:
            FRENCH_ONLY_CONTEXTS.add(context_for(f))


def fill_catalogues(harvest):
    overrides_exact, overrides_any = table_lookup(load_table("overrides.tsv"))
    french_exact, french_any = table_lookup(load_table("french_only.tsv"))
    missing = collections.Counter()
    for lang in LANGS:
        path = os.path.join(TS_DIR, f"corvanta_{lang}.ts")
        tree = ET.parse(path)
        root = tree.getroot()
        for c in root.findall("context"):
            ctx = c.findtext("name")
            for msg in c.findall("message"):
                src = msg.findtext("source") or ""
                com = msg.findtext("comment") or ""
                numerus = msg.get("numerus") == "yes"
                t = msg.find("translation")
                current = [f.text or "" for f in t.findall("numerusform")] if numerus else [t.text or ""]
                finished = t.get("type") is None and all(current)
                value = None
                o = overrides_exact.get((ctx, src)) or overrides_any.get(src)
                if o and (o[lang] if lang != "fr" else o["fr"]):
                    value = o[lang]
                elif not finished:
                    h = harvest.get((ctx, src, com))
                    if lang == "fr":
                        f = french_exact.get((ctx, src)) or french_any.get(src)
                        value = (f or {}).get("fr") or src
                    elif h and h.get(lang) is not None:
                        value = h[lang]
                    else:
                        f = french_exact.get((ctx, src)) or french_any.get(src)
                        if f and f[lang]:
                            value = f[lang]
                        elif ctx in FRENCH_ONLY_CONTEXTS:
                            # the operator console is French in every language
                            value = src
                if value is None:
                    if not finished:
                        missing[lang] += 1
                    continue
                forms = forms_for(value, numerus, lang)
                for k in list(t):
                    t.remove(k)
                t.text = None
                if numerus:
                    for fv in forms:
                        ET.SubElement(t, "numerusform").text = fv
                else:
                    t.text = forms[0]
                if "type" in t.attrib:
                    del t.attrib["type"]
        ET.indent(tree, space="    ")
        with open(path, "wb") as f:
            f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
            tree.write(f, encoding="utf-8", xml_declaration=False)
            f.write(b"\n")
    return missing


# ---------------------------------------------------------------- rewriting
def rewrite(files, sites_by_file, catalogue):
    """Chooses disambiguations per context and writes the new sources; returns the harvest."""
    groups = collections.defaultdict(list)
    for sites in sites_by_file.values():
        for s in sites:
            if s.kind not in ("same", "untranslated"):
                groups[(s.ctx, french_of(s))].append(s)
    comment_of, harvest = {}, {}
    for (ctx, fr), sites in groups.items():
        known = catalogue.get((ctx, fr, ""))
        values = collections.Counter((s.en, s.tr) for s in sites)
        if known and known["finished"] and known["en"] is not None:
            canonical = (known["en"], known["tr"])
        else:
            canonical = values.most_common(1)[0][0]
        for s in sites:
            if (s.en, s.tr) == canonical or s.kind == "row":
                comment_of[s] = ""
            else:
                comment_of[s] = s.en
        for s in sites:
            key = (ctx, fr, comment_of[s])
            harvest.setdefault(key, {"en": s.en, "tr": s.tr})
    counts = collections.Counter()
    for path in files:
        sites = sites_by_file.get(path, [])
        text = files[path]
        out, pos = [], 0
        for s in sorted(sites, key=lambda s: s.start):
            out.append(text[pos:s.start])
            out.append(replacement(text, s, comment_of.get(s, "")))
            pos = s.end
            counts[s.kind] += 1
        out.append(text[pos:])
        new = "".join(out)
        new = tidy(path, new)
        if new != text:
            files[path] = new
            with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
                f.write(new)
    return harvest, counts


def tr3_call(ctx, fr_code, comment):
    extra = ", " + quote(comment) if comment else ""
    return f"Tr3({quote(ctx)}, {fr_code}{extra})"


def translate_call(ctx, fr_code, comment):
    extra = ", " + quote(comment) if comment else ""
    return f"QCoreApplication::translate({quote(ctx)}, {fr_code}{extra})"


def replacement(text, s, comment):
    if s.kind == "untranslated":
        return "Tr3::untranslated("
    if s.kind == "same":
        arg = s.fr.strip()
        if literal_sequence(arg) is not None:
            return tr3_call(s.ctx, narrow(arg), "")
        m = TERNARY.fullmatch(arg)
        return f"({m.group(1)} ? {tr3_call(s.ctx, narrow(m.group(2)), '')} : {tr3_call(s.ctx, narrow(m.group(3)), '')})"
    code, _ = s.fr
    if s.en == "" and s.tr == "" and _ == "":
        return "Tr3()" if s.kind in ("tr3", "brace") else "QString()"
    if s.kind in ("tr3", "brace"):
        return tr3_call(s.ctx, code, comment)
    if s.kind == "row":
        return f"QT_TRANSLATE_NOOP({quote(s.ctx)}, {code})"
    if s.kind == "decl":
        name = re.match(r"\w+", text[s.start:]).group(0)
        return f"{name} = {tr3_call(s.ctx, code, comment)}"
    return translate_call(s.ctx, code, comment)


LOC_VAR = re.compile(r'\n[ \t]*(?:const\s+)?(?:auto|AppLocalizations)\s*&\s*(\w+)\s*=\s*(?:AppLocalizations|L)::(?:of|current)\s*\([^()]*\)\s*;[ \t]*(?=\n)')


def tidy(path, text):
    """Drops the per-file wrappers and catalogue handles nothing uses any more; adds the include."""
    text = ALIAS_DEF.sub("\n", text)
    if path.endswith(".h"):
        text = ALIAS_DECL.sub("", text)
    # unused catalogue handles
    while True:
        changed = False
        for m in LOC_VAR.finditer(text):
            name = m.group(1)
            rest = text[m.end():]
            # the handle's scope ends at the first closing brace at depth zero
            depth, end = 0, len(rest)
            for i, c in enumerate(rest):
                if c == "{":
                    depth += 1
                elif c == "}":
                    if depth == 0:
                        end = i
                        break
                    depth -= 1
            if not re.search(r"\b" + re.escape(name) + r"\b", rest[:end]):
                text = text[:m.start()] + text[m.end():]
                changed = True
                break
        if not changed:
            break
    # tables whose rows now hold one French source: the struct and its readers
    ctx = context_for(path)
    if "QT_TRANSLATE_NOOP(" in text:
        text = re.sub(r'const char16_t\s*\*\s*en;\s*const char16_t\s*\*\s*fr;\s*const char16_t\s*\*\s*tr;',
                      'const char* text; // French source, translated where it is shown', text)
        text = re.sub(r'(?:\b[\w:]+(?:\([^()]*\))?\s*(?:\.|->)\s*pick|\b(?:AppLocalizations|L)::text)\s*\(\s*([\w\[\]]+)(\.|->)en\s*,\s*\1\2fr\s*,\s*\1\2tr\s*\)',
                      lambda m: f'QCoreApplication::translate({quote(ctx)}, {m.group(1)}{m.group(2)}text)', text)
        text = re.sub(r'(?<![\w:])Tr3\s*\(\s*([\w\[\]]+)(\.|->)en\s*,\s*\1\2fr\s*,\s*\1\2tr\s*\)',
                      lambda m: f'Tr3({quote(ctx)}, {m.group(1)}{m.group(2)}text)', text)
    if re.search(r"\bQCoreApplication::translate\b", text) and "#include <QCoreApplication>" not in text:
        incs = list(re.finditer(r'^#include [<"].*$', text, re.M))
        if incs:
            last_sys = [m for m in incs if m.group(0).startswith("#include <")]
            anchor = (last_sys or incs)[-1]
            text = text[:anchor.end()] + "\n#include <QCoreApplication>" + text[anchor.end():]
        else:
            text = "#include <QCoreApplication>\n" + text
    if "AppLocalizations" not in text.replace('#include "l10n/app_localizations.h"', ""):
        text = text.replace('#include "l10n/app_localizations.h"\n', "")
    return text


def convert_test_text(text):
    """A test file's old three-language forms in the forms of tests/support/language_texts.h."""
    new = text.replace("Tr3::same(", "Tr3::untranslated(")
    new = re.sub(r'(?<![\w:])Tr3\s*\(\s*u"', 'testTr3(u"', new)
    new = re.sub(r'\bAppLocalizations::text\s*\(', "inLanguage(", new)
    # On one line: a sentence's full stop before "pick(" on the next line is no call.
    return re.sub(r'(?:\b[\w:]+(?:\([^()]*\))?[ \t]*(?:\.|->)[ \t]*)pick\s*\(', "inLanguage(", new)


# What convert_test_text must give (and leave alone); --check runs them.
TEST_TEXT_CASES = [
    ('l10n.pick(u"A", u"B", u"C")', 'inLanguage(u"A", u"B", u"C")'),
    ('AppLocalizations::of(w)->pick(u"A", u"B", u"C")', 'inLanguage(u"A", u"B", u"C")'),
    ('// chosen from their lists.\n    pick("shop", 1);', '// chosen from their lists.\n    pick("shop", 1);'),
    ('auto pick = [&](int i) {};\npick(1);', 'auto pick = [&](int i) {};\npick(1);'),
]


def check_test_text_cases():
    return [f"convert_test_text({given!r}) gives {convert_test_text(given)!r}, not {want!r}"
            for given, want in TEST_TEXT_CASES if convert_test_text(given) != want]


def convert_tests():
    """Tests keep their made-up and expected texts in three languages, through tests/support/language_texts.h."""
    changed = 0
    for dp, dn, fn in os.walk(os.path.join(ROOT, "tests")):
        for f in sorted(fn):
            if not f.endswith((".h", ".cpp")) or f == "language_texts.h":
                continue
            path = os.path.join(dp, f)
            with open(path, encoding="utf-8") as fh:
                text = fh.read()
            new = convert_test_text(text)
            if new != text:
                if re.search(r"\b(inLanguage|testTr3)\(", new) and '#include "support/language_texts.h"' not in new:
                    incs = list(re.finditer(r'^#include ".*"$', new, re.M))
                    at = incs[-1].end() if incs else 0
                    new = new[:at] + '\n#include "support/language_texts.h"' + new[at:]
                with open(path, "w", encoding="utf-8") as fh:
                    fh.write(new)
                changed += 1
    return changed


def source_files():
    out = {}
    for d in SCAN_DIRS:
        base = os.path.join(ROOT, d)
        for dp, dn, fn in os.walk(base):
            for f in sorted(fn):
                if f.endswith((".h", ".cpp")):
                    rel = os.path.relpath(os.path.join(dp, f), ROOT)
                    if rel in SKIP_FILES:
                        continue
                    with open(os.path.join(ROOT, rel), encoding="utf-8") as fh:
                        out[rel] = fh.read()
    return out


def catalogue_state():
    en = read_ts(os.path.join(TS_DIR, "corvanta_en.ts"))
    tr = read_ts(os.path.join(TS_DIR, "corvanta_tr.ts"))
    out = {}
    for k, v in en.items():
        t = tr.get(k)
        out[k] = {"finished": v["finished"] and bool(t and t["finished"]),
                  "en": v["forms"][0] if not v["numerus"] else None,
                  "tr": t["forms"][0] if t and not t["numerus"] else None}
    return out


def check(files):
    """Fails when an inline form is left, a French text is written as a plain literal in screen code,
    lupdate finds a text the catalogues lack, or an entry is unfinished."""
    import shutil
    import tempfile
    problems = check_test_text_cases() + plain_french.check_cases()
    problems += plain_french.problems(ROOT)[0]
    for path, text in files.items():
        sites, left = scan_file(path, text)
        for s in sites:
            if s.kind != "untranslated":
                problems.append(f"{path}:{text.count(chr(10), 0, s.start) + 1}: inline text ({s.kind}) outside the catalogues")
        for l in left:
            problems.append("%s:%d: inline text not made of literals: %s" % l)
    with tempfile.TemporaryDirectory() as tmp:
        for lang in LANGS:
            ts = os.path.join(TS_DIR, f"corvanta_{lang}.ts")
            copy = os.path.join(tmp, os.path.basename(ts))
            shutil.copy(ts, copy)
            cmd = [os.path.join(QT_BIN, "lupdate")] + LUPDATE_OPTIONS + ["-target-language", lang,
                   "-extensions", "cpp,h", os.path.join(ROOT, "src"), "-ts", copy]
            subprocess.run(cmd, check=True, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            before, after = set(read_ts(ts)), set(read_ts(copy))
            for k in sorted(after - before):
                problems.append(f"corvanta_{lang}.ts: not in the catalogue: {k[0]} / {k[1]!r}")
            for k in sorted(before - after):
                problems.append(f"corvanta_{lang}.ts: no longer used in the sources: {k[0]} / {k[1]!r}")
            out = subprocess.run([os.path.join(QT_BIN, "lrelease"), ts, "-qm", os.path.join(tmp, lang + ".qm")],
                                 check=True, capture_output=True, text=True).stdout
            m = re.search(r"(\d+) finished and (\d+) unfinished", out)
            if not m or int(m.group(2)) != 0:
                problems.append(f"corvanta_{lang}.ts: lrelease: {out.strip()}")
            else:
                print(f"corvanta_{lang}.ts: {m.group(1)} finished, 0 unfinished")
    for p in problems[:200]:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s): run tools/l10n/convert_inline_texts.py and translate what it lists")
        return 1
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--fill", action="store_true", help="only update and fill the catalogues")
    ap.add_argument("--report", action="store_true", help="only list what is left to convert")
    ap.add_argument("--check", action="store_true", help="fail when a text is outside or unfinished in the catalogues")
    args = ap.parse_args()
    os.makedirs(TS_DIR, exist_ok=True)
    files = source_files()
    find_global_aliases(files)
    sites_by_file, left = {}, []
    for path, text in files.items():
        sites, l = scan_file(path, text)
        if sites:
            sites_by_file[path] = sites
        left += l
    if args.check:
        return check(files)
    if args.report:
        for path, sites in sites_by_file.items():
            for s in sites:
                print(f"{path}:{files[path].count(chr(10), 0, s.start) + 1}: {s.kind}")
        for l in left:
            print("left: %s:%d: %s" % l)
        return 0
    harvest, counts = ({}, collections.Counter())
    if not args.fill:
        harvest, counts = rewrite(files, sites_by_file, catalogue_state())
        print("test files converted:", convert_tests())
    run_lupdate()
    find_french_only_contexts()
    missing = fill_catalogues(harvest)
    print("converted sites:", dict(counts), "total", sum(counts.values()))
    for l in left:
        print("not converted (not all literal): %s:%d: %s" % l)
    print("untranslated entries:", dict(missing))
    return 0


if __name__ == "__main__":
    sys.exit(main())
