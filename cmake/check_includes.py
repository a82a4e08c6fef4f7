#!/usr/bin/env python3
"""The engine's include rule, checked on every build.

A module of the engine may include the headers of its own folder and of the
modules it declares, each by its whole path ("engine/scene/Node.h"). A module
of the platform-free core may include nothing else but the C++ standard
library, by its standard names (<vector>, <cmath>): no SDL, no Emscripten, no
GL, no POSIX header, however the path is spelled, and no platform macro
(__EMSCRIPTEN__, _WIN32, ...). A backend may include its platform's headers.

The files are read the way the preprocessor reads them (line splices joined,
comments and literals passed over), so a directive hidden behind a comment or
spread over two lines is still seen, and an include the check cannot read (a
macro, an odd spelling) is refused rather than passed.

  check_includes.py --root SRC --name MODULE --dirs D... --allow D... [--core]
                    [--stamp FILE] --files F...
  check_includes.py --self-test

Exits 1 with one line per fault (file:line: why), 0 when all is well.
"""

import argparse
import os
import re
import sys
import tempfile

STANDARD = set("""
algorithm any array atomic bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes climits
clocale cmath codecvt complex condition_variable csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib
cstring ctime cuchar cwchar cwctype deque exception execution filesystem forward_list fstream functional
future initializer_list iomanip ios iosfwd iostream istream iterator limits list locale map memory
memory_resource mutex new numeric optional ostream queue random ratio regex scoped_allocator set
shared_mutex sstream stack stdexcept streambuf string string_view system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector
""".split())

# Macros that only a platform defines: code under them belongs in a backend.
PLATFORM_MACROS = {"__EMSCRIPTEN__", "EMSCRIPTEN", "_WIN32", "_WIN64", "__APPLE__", "__ANDROID__",
                   "__linux__", "__linux", "__unix__", "__unix", "__MACH__", "__FreeBSD__"}

DIRECTIVE = re.compile(r"^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(include_next|include|import)\b(.*)$")
ANGLE = re.compile(r"^<([A-Za-z0-9_./+-]+)>$")
QUOTED = re.compile(r'^"([A-Za-z0-9_./+-]+)"$')
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def logical_text(text):
    """The text as the preprocessor sees it after splicing lines and
    dropping comments: literals become empty literals, each comment one
    space. Returns (code, line) where line[i] is the source line of code[i]."""
    out, where = [], []
    i, line, n = 0, 1, len(text)

    def skip_splices(j, ln):
        while j + 1 < n and text[j] == "\\" and text[j + 1] in "\r\n":
            j += 1
            if text[j] == "\r" and j + 1 < n and text[j + 1] == "\n":
                j += 1
            j += 1
            ln += 1
        return j, ln

    while True:
        i, line = skip_splices(i, line)
        if i >= n:
            break
        c = text[i]
        nxt_i, nxt_line = skip_splices(i + 1, line)
        nxt = text[nxt_i] if nxt_i < n else ""
        if c == "/" and nxt == "/":  # to the end of the logical line
            i, line = nxt_i + 1, nxt_line
            while True:
                i, line = skip_splices(i, line)
                if i >= n or text[i] == "\n":
                    break
                i += 1
            out.append(" ")
            where.append(line)
            continue
        if c == "/" and nxt == "*":
            start = line
            i, line = nxt_i + 1, nxt_line
            while i < n:
                if text[i] == "\n":
                    line += 1
                if text[i] == "*":
                    j, ln = skip_splices(i + 1, line)
                    if j < n and text[j] == "/":
                        i, line = j + 1, ln
                        break
                i += 1
            out.append(" ")
            where.append(start)
            continue
        if c == '"' or c == "'":
            # A quote after a number's digits is a digit separator (1'000).
            k = len(out) - 1
            while k >= 0 and (out[k].isalnum() or out[k] == "_"):
                k -= 1
            word = "".join(out[k + 1:])
            if c == "'" and word[:1].isdigit():
                out.append(c)
                where.append(line)
                i += 1
                continue
            if c == '"' and re.fullmatch(r"(u8|u|U|L)?R", word):
                # A raw string: R"delim( ... )delim"
                m = re.match(r'"([^ ()\\\t\v\f\n]{0,16})\(', text[i:])
                if m:
                    end = text.find(")" + m.group(1) + '"', i + m.end())
                    end = n if end < 0 else end + len(m.group(1)) + 2
                    line += text.count("\n", i, end)
                    out.append('""')
                    where.extend([line, line])
                    i = end
                    continue
            # An ordinary literal: kept whole, since a header name in quotes
            # is read from it.
            start = line
            buf = [c]
            i += 1
            while True:
                i, line = skip_splices(i, line)
                if i >= n or text[i] == "\n":
                    break
                ch = text[i]
                buf.append(ch)
                i += 1
                if ch == "\\" and i < n and text[i] != "\n":
                    buf.append(text[i])
                    i += 1
                elif ch == c:
                    break
            out.append("".join(buf))
            where.extend([start] * len(buf))  # one line per character of the code
            continue
        out.append(c)
        where.append(line)
        if c == "\n":
            line += 1
        i += 1
    code = "".join(out)
    return code, where


def directives(text):
    """(line, keyword, operand) for each include-like directive, and
    (line, macro) for each platform macro named in the code."""
    code, where = logical_text(text)
    found, macros = [], []
    pos = 0
    for logical in code.split("\n"):
        line = where[pos] if pos < len(where) else 1
        m = DIRECTIVE.match(logical)
        if m:
            found.append((line, m.group(1), m.group(2).strip()))
        pos += len(logical) + 1
    for m in IDENT.finditer(code):
        if m.group(0) in PLATFORM_MACROS:
            macros.append((where[m.start()], m.group(0)))
    return found, macros


def check_file(path, rel, root, dirs, allow, core):
    faults = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError as e:
        return ["%s: cannot be read (%s)" % (rel, e.strerror)]
    found, macros = directives(text)
    for line, keyword, operand in found:
        where = "%s:%d" % (rel, line)
        if keyword != "include":
            faults.append("%s: #%s is not used in the engine; write #include" % (where, keyword))
            continue
        a, q = ANGLE.match(operand), QUOTED.match(operand)
        if a:
            name = a.group(1)
            if core and name not in STANDARD:
                faults.append("%s: <%s> is not the C++ standard library; the core includes no platform header "
                              "(put the code in a backend folder)" % (where, name))
            continue
        if not q:
            faults.append("%s: an include the check cannot read (%s); write <header> or \"engine/...\"" %
                          (where, operand or "nothing"))
            continue
        name = q.group(1)
        norm = os.path.normpath(name).replace(os.sep, "/")
        if norm != name or not name.startswith("engine/"):
            faults.append("%s: \"%s\": the engine includes its headers by their whole path from the source "
                          "tree, \"engine/<module>/...\"" % (where, name))
            continue
        if not os.path.isfile(os.path.join(root, name)):
            faults.append("%s: \"%s\" is no file of the source tree" % (where, name))
            continue
        folder = os.path.dirname(name)
        if folder not in dirs and folder not in allow:
            faults.append("%s: \"%s\": %s may include only %s" %
                          (where, name, rel.split("/")[1] if rel.count("/") > 1 else rel,
                           ", ".join(sorted(set(dirs) | set(allow)))))
    if core:
        for line, macro in macros:
            faults.append("%s:%d: %s is a platform's macro; the core has no platform branches "
                          "(put the code in a backend folder)" % (rel, line, macro))
    return faults


def self_test():
    """Each planted include must be refused; the plain file must pass."""
    root = tempfile.mkdtemp(prefix="mp_includes_")
    for d in ("engine/base", "engine/scene", "engine/render/sdl"):
        os.makedirs(os.path.join(root, d))
    for f in ("engine/base/Types.h", "engine/scene/Node.h", "engine/render/sdl/SdlView.h"):
        open(os.path.join(root, f), "w").close()
    ok = '#include "engine/base/Types.h"\n#include <vector>\nconst char* s = "#include <SDL.h>";\n' \
         '// #include <SDL2/SDL.h>\n/* #include <emscripten.h> */\nint n = 1\'000;\n' \
         'const char* r = R"x(\n#include <SDL.h>\n)x";\n'
    planted = [
        "#include <SDL.h>\n",
        "#include <SDL2/SDL.h>\n",
        "#include <emscripten.h>\n",
        "#include <emscripten/html5.h>\n",
        "#include <GLES2/gl2.h>\n",
        "#include <unistd.h>\n",
        "#include <sys/stat.h>\n",
        "#  include   <SDL2/SDL.h>\n",
        "%:include <SDL2/SDL.h>\n",
        "#inc\\\nlude <SDL2/SDL.h>\n",
        "/* a comment */ #include <SDL2/SDL.h>\n",
        "#/**/include <emscripten.h>\n",
        "#define H <SDL2/SDL.h>\n#include H\n",
        "#include_next <SDL.h>\n",
        "#import <SDL.h>\n",
        "#include \"SDL2/SDL.h\"\n",
        "#include \"engine/base/../render/sdl/SdlView.h\"\n",
        "#include \"engine/render/sdl/SdlView.h\"\n",
        "#include \"engine/scene/Node.h\"\n",
        "#include \"../../usr/include/SDL2/SDL.h\"\n",
        "#if defined(__EMSCRIPTEN__)\n#endif\n",
        "#ifdef _WIN32\n#endif\n",
        "int n = 1'0;\n#include <SDL2/SDL.h>\n",
    ]
    src = os.path.join(root, "engine/base/Case.cpp")
    failed = 0
    for case, text in [("plain", ok)] + [("planted %r" % p, ok + p) for p in planted]:
        with open(src, "w") as f:
            f.write(text)
        faults = check_file(src, "engine/base/Case.cpp", root, ["engine/base"], [], True)
        refused = bool(faults)
        if refused != (case != "plain"):
            failed += 1
            print("self-test: %s was %s: %s" % (case, "refused" if refused else "passed", faults))
    print("self-test: %d cases, %d wrong" % (len(planted) + 1, failed))
    return 1 if failed else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root")
    p.add_argument("--name")
    p.add_argument("--dirs", nargs="*", default=[])
    p.add_argument("--allow", nargs="*", default=[])
    p.add_argument("--core", action="store_true")
    p.add_argument("--stamp")
    p.add_argument("--files", nargs="*", default=[])
    p.add_argument("--self-test", action="store_true")
    args = p.parse_args()
    if args.self_test:
        return self_test()
    root = os.path.abspath(args.root)
    faults = []
    for f in args.files:
        path = f if os.path.isabs(f) else os.path.join(root, f)
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        faults += check_file(path, rel, root, args.dirs, args.allow, args.core)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print("the engine's include rule is broken in %s (%d fault%s): see cmake/check_includes.py" %
              (args.name, len(faults), "" if len(faults) == 1 else "s"), file=sys.stderr)
        if args.stamp and os.path.exists(args.stamp):
            os.remove(args.stamp)
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("%s: %d files\n" % (args.name, len(args.files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
