#!/usr/bin/env python3
"""Where the browser build's bytes are: the wasm's code by function, grouped by
library or namespace, raw and gzipped, plus the data and the other sections.

The wasm must carry function names: link it once more with `--profiling-funcs`
(the code is the same as the shipped one, only the name section is added), or pass
the symbol map `--emit-symbol-map` writes beside it.

Usage: scripts/wasm-size-map.py GAME.wasm [--build build/web] [--symbols GAME.js.symbols]
       [--top N] [--group NAME]   (--group lists the functions of one group)

A group's gzip figure is its functions' bodies compressed together, in file order:
the groups' figures add up to a little more than the whole, since each group is
compressed without the others' dictionary.
"""
import argparse
import gzip
import re
import subprocess
import sys

# Names that say where they come from, tried on the function's qualified name (its
# arguments and return type left out), first match wins. What none matches is placed
# by the library of the build that defines it (--build), else "other".
GROUPS = [
    ("json (nlohmann)", r"^nlohmann::"),
    ("std::function", r"^std::__2::(__function::|function<)"),
    ("iostream/locale", r"^std::__2::(basic_(i|o|io)?stream|basic_ios|ios_base|locale|ctype|num_(put|get)|"
                        r"basic_(string|stream)buf|__num_(put|get)|codecvt|moneypunct|numpunct|time_(put|get)|"
                        r"messages|collate|__time|money_(put|get)|__stdinbuf|__stdoutbuf|basic_filebuf|"
                        r"basic_(i|o)?stringstream|__widen|__narrow|__iostream|__(c|w)?locale|__do_nothing|"
                        r"__check_grouping|__num_base|__money|__codecvt|__cloc|__libcpp_(mb|wc|mbr|nl|ascii|asprintf|"
                        r"snprintf|sscanf)|__stdio|__sso|use_facet|has_facet|__scan_keyword|__get_up_to|ws<|"
                        r"operator<<|operator>>|getline|endl|flush|__put_character_sequence|__pad_and_output)"),
    ("std (string, containers)", r"^std::|^__cxa_|^__cxxabiv1|^__gxx_|^operator (new|delete)|^typeinfo|^vtable"),
    ("printf/scan/strtod", r"^(v?s?n?printf|v?f?printf|printf_core|fmt_[a-z]+|pop_arg|out|pad|getint|"
                           r"__?v?sn?printf|sn_write|__towrite|__fwritex|fwrite|"
                           r"wctomb|wcrtomb|sscanf|vsscanf|vfscanf|__intscan|__floatscan|__shgetc|__shlim|"
                           r"strto[a-z]*|scanexp|decfloat|hexfloat|__uflow|__toread|do_read|string_read|sprintf|"
                           r"fputs|puts|fputc|putc|putchar|__overflow|__stdio_.*|__lockfile|__unlockfile|__ofl_.*|"
                           r"fflush|__stdout_write|__emscripten_stdout.*|atoi|atof|atol|vasprintf|asprintf|"
                           r"fiprintf|siprintf|__small_.*|fprintf|__fseeko.*|__ftello.*|fopen|fclose|fread|"
                           r"__fdopen|__fmodeflags|__stdio_close|__stdio_read|__stdio_seek)$"),
    ("long double/softfp", r"^(__(add|sub|mul|div|extend|trunc|fix|fixuns|float|floatun|lt|gt|le|ge|eq|ne|"
                           r"unord|cmp)[a-z]*[tk]f[0-9]*|__[a-z]+ti3|__[a-z]+tf2|scalbnl|fmodl|frexpl|"
                           r"copysignl|__fpclassifyl|__signbitl|frexp|ldexpl|fabsl|__ashlti3|__lshrti3|"
                           r"__multi3|__udivti3|__umodti3|__divti3|__modti3|__udivmodti4)$"),
    ("libm", r"^(sin|cos|tan|asin|acos|atan|atan2|exp|exp2|expm1|log|log2|log10|log1p|pow|sqrt|cbrt|hypot|"
             r"sinh|cosh|tanh|fmod|floor|ceil|round|lround|trunc|modf|scalbn|ldexp|nextafter|__(sin|cos|tan|"
             r"rem_pio2.*|expo2|math_.*|exp2f_data|sindf|cosdf|tandf)|[a-z0-9_]+f)$"),
    ("stb_truetype", r"^stbtt_"),
]
COMPILED = [(g, re.compile(p)) for g, p in GROUPS]
SECTION_NAMES = {1: "types", 3: "function list", 4: "table", 5: "memory", 6: "globals", 7: "exports",
                 8: "start", 9: "table entries", 12: "data count"}
# The rest of the C library and Emscripten's runtime, after the build's own names.
LIBC = re.compile(r"^(mem|str|__|emscripten_|dlmalloc|emmalloc|malloc|free|realloc|calloc|sbrk|abort|qsort|"
                  r"wmem|wcs|isw|tow|is[a-z]+$|to(upper|lower)$|getenv|time$|clock|gettimeofday|localtime|"
                  r"gmtime|mktime|strftime|aligned_alloc|posix_memalign|stack|dynCall|setThrew|main$|"
                  r"_start|pthread_|sysconf|abs$|labs$|div$|bsearch|rand|srand|exit$|_Exit|atexit|"
                  r"(al|alc|gl)[A-Z])")


def head(name):
    """The qualified name of a demangled function, without return type and arguments."""
    depth = 0
    cut = len(name)
    for k, c in enumerate(name):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0 and not name.startswith("(anonymous", k):
            cut = k
            break
    h = name[:cut]
    depth = 0
    for k in range(len(h) - 1, -1, -1):
        c = h[k]
        if c == ">":
            depth += 1
        elif c == "<":
            depth -= 1
        elif c == " " and depth == 0 and not h.startswith("operator", max(0, k - 8)) \
                and not h.endswith("(anonymous", 0, k) and not h.startswith("namespace)", k + 1):
            return h[k + 1:]
    return h


def build_owners(build):
    """Demangled name -> the build's library (or the web app's objects) that defines it."""
    import glob
    import os
    owners = {}
    files = sorted(glob.glob(os.path.join(build, "src", "**", "*.a"), recursive=True))
    files += sorted(glob.glob(os.path.join(build, "src", "platform", "web", "**", "*.o"), recursive=True))
    weak = {}
    for f in files:
        lib = os.path.basename(f)
        lib = "web app" if lib.endswith(".o") else re.sub(r"^lib|\.a$", "", lib)
        try:
            out = subprocess.run(["llvm-nm", "--defined-only", "--demangle", f], capture_output=True,
                                 text=True).stdout
        except OSError:
            return {}
        for line in out.splitlines():
            # "-------- T name", the name demangled (as the name section has it)
            if len(line) < 12 or line[8] != " " or line[10] != " ":
                continue
            kind, sym = line[9], line[11:]
            if kind in "Tt":
                owners.setdefault(sym, lib)
            elif kind in "Ww":
                weak.setdefault(sym, lib)
    for sym, lib in weak.items():
        owners.setdefault(sym, lib)
    return owners


def leb(buf, i):
    result = shift = 0
    while True:
        b = buf[i]
        i += 1
        result |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            return result, i


def read_name(buf, i):
    n, i = leb(buf, i)
    return buf[i:i + n].decode("utf-8", "replace"), i + n


def sections(buf):
    if buf[:4] != b"\0asm":
        sys.exit("wasm-size-map: not a wasm file")
    i = 8
    while i < len(buf):
        sid = buf[i]
        size, j = leb(buf, i + 1)
        yield sid, buf[j:j + size], j
        i = j + size


def imported_functions(payload):
    count, i = leb(payload, 0)
    funcs = 0
    for _ in range(count):
        _, i = read_name(payload, i)
        _, i = read_name(payload, i)
        kind = payload[i]
        i += 1
        if kind == 0:
            _, i = leb(payload, i)
            funcs += 1
        elif kind == 1:  # table: reftype, limits
            i += 1
            flags, i = leb(payload, i)
            _, i = leb(payload, i)
            if flags & 1:
                _, i = leb(payload, i)
        elif kind == 2:  # memory: limits
            flags, i = leb(payload, i)
            _, i = leb(payload, i)
            if flags & 1:
                _, i = leb(payload, i)
        elif kind == 3:  # global: type, mutability
            i += 2
        else:
            sys.exit(f"wasm-size-map: unknown import kind {kind}")
    return funcs


def function_names(payload):
    _, i = read_name(payload, 0)
    if _ != "name":
        return None
    names = {}
    while i < len(payload):
        sub = payload[i]
        size, i = leb(payload, i + 1)
        end = i + size
        if sub == 1:
            count, j = leb(payload, i)
            for _ in range(count):
                idx, j = leb(payload, j)
                names[idx], j = read_name(payload, j)
        i = end
    return names


def demangle(names):
    raw = list(names)
    try:
        out = subprocess.run(["llvm-cxxfilt"], input="\n".join(raw), capture_output=True, text=True,
                             check=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        try:
            out = subprocess.run(["c++filt"], input="\n".join(raw), capture_output=True, text=True,
                                 check=True).stdout.split("\n")
        except (OSError, subprocess.CalledProcessError):
            out = raw
    return dict(zip(raw, out))


def group_of(mangled, name, owners):
    h = head(name)
    for g, p in COMPILED:
        if p.search(h):
            return g
    for key in (mangled, name):
        if key in owners:
            return owners[key]
    if LIBC.search(h):
        return "libc (other)"
    return "other"


def gz(b):
    return len(gzip.compress(b, 9))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("wasm")
    ap.add_argument("--symbols")
    ap.add_argument("--top", type=int, default=0)
    ap.add_argument("--group")
    ap.add_argument("--build", help="the web build folder, to place the game's functions by library")
    a = ap.parse_args()
    buf = open(a.wasm, "rb").read()

    imports = 0
    names = {}
    bodies = []
    other = []
    for sid, payload, _ in sections(buf):
        if sid == 2:
            imports = imported_functions(payload)
            other.append(("imports", payload))
        elif sid == 10:
            count, i = leb(payload, 0)
            for _ in range(count):
                size, j = leb(payload, i)
                bodies.append(payload[j:j + size])
                i = j + size
        elif sid == 0:
            n = function_names(payload)
            if n is not None:
                names = n
            else:
                other.append(("custom " + read_name(payload, 0)[0], payload))
        elif sid == 11:
            other.append(("data", payload))
        else:
            other.append((SECTION_NAMES.get(sid, f"section {sid}"), payload))
    if a.symbols:
        for line in open(a.symbols, encoding="utf-8"):
            idx, _, name = line.rstrip("\n").partition(":")
            if idx.isdigit():
                names[int(idx)] = name
    if not names:
        sys.exit("wasm-size-map: no function names (link with --profiling-funcs or pass --symbols)")
    plain = demangle(set(names.values()))
    owners = build_owners(a.build) if a.build else {}

    groups = {}
    for k, body in enumerate(bodies):
        mangled = names.get(k + imports, f"#{k + imports}")
        name = plain.get(mangled, mangled)
        groups.setdefault(group_of(mangled, name, owners), []).append((name, body))

    code = b"".join(bodies)
    print(f"{'what':28} {'funcs':>6} {'raw':>9} {'gzip':>8}")
    rows = sorted(groups.items(), key=lambda kv: -gz(b"".join(b for _, b in kv[1])))
    for g, fs in rows:
        joined = b"".join(b for _, b in fs)
        print(f"{g:28} {len(fs):6} {len(joined):9} {gz(joined):8}")
    print(f"{'code, all':28} {len(bodies):6} {len(code):9} {gz(code):8}")
    for what, payload in other:
        print(f"{what:28} {'':6} {len(payload):9} {gz(payload):8}")
    print(f"{'file':28} {'':6} {len(buf):9} {gz(buf):8}")

    if a.group:
        fs = sorted(groups.get(a.group, []), key=lambda f: -len(f[1]))
        print(f"\n{a.group}:")
        for name, body in fs[:a.top or len(fs)]:
            print(f"{len(body):8}  {name[:160]}")
    elif a.top:
        every = sorted(((n, b, g) for g, fs in groups.items() for n, b in fs), key=lambda f: -len(f[1]))
        print(f"\nlargest {a.top} functions:")
        for name, body, g in every[:a.top]:
            print(f"{len(body):8}  {g:18} {name[:140]}")


if __name__ == "__main__":
    main()
