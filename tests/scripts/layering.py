#!/usr/bin/env python3
"""Checks the include rules of the source tree and prints each offending include as file:line: reason.

1. Layers point one way: app -> lyra -> orb -> platform. A file of one layer includes no file of a higher one.
2. A file whose name has no `_win` suffix (built natively) includes no Windows header and no `*_win.h`
   header, neither directly nor through the headers it includes.

Usage: layering.py SOURCE_DIR [--explain]   (exit status 1 when an include breaks a rule)
"""
import os
import re
import sys

LAYERS = ["platform", "orb", "lyra", "app"]
SCANNED = LAYERS + ["tests", "bench"]
SOURCE_ENDINGS = (".h", ".cpp")
# The system's Windows headers this tree uses; any of them needs a Windows build.
WINDOWS_HEADERS = {
    "windows.h", "windowsx.h", "shlobj.h", "shellapi.h", "shobjidl.h", "knownfolders.h", "oleacc.h",
    "objidl.h", "objbase.h", "uxtheme.h", "gdiplus.h", "psapi.h", "tlhelp32.h", "sddl.h", "commctrl.h",
    "dwmapi.h", "winternl.h", "vssym32.h", "ole2.h", "oleauto.h", "unknwn.h", "winreg.h", "winuser.h",
    "wingdi.h", "winbase.h", "winnt.h", "shlwapi.h", "aclapi.h", "process.h",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def is_windows_name(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    return stem.endswith("_win") or stem.endswith("_win_test") or stem.endswith("_bench_win")


def layer_of(path):
    top = path.split("/", 1)[0]
    return LAYERS.index(top) if top in LAYERS else None


class Tree:
    def __init__(self, root):
        self.root = root
        self.includes = {}  # file -> [(line, kind, target-or-None, spelled)]
        for top in SCANNED:
            for folder, _, names in os.walk(os.path.join(root, top)):
                for name in names:
                    if name.endswith(SOURCE_ENDINGS):
                        path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                        self.includes[path] = self._read(path)
        self._windows = {}

    def _resolve(self, including, spelled):
        candidates = [os.path.normpath(os.path.join(os.path.dirname(including), spelled)), spelled,
                      "tests/" + spelled]
        for candidate in candidates:
            candidate = candidate.replace(os.sep, "/")
            if os.path.isfile(os.path.join(self.root, candidate)):
                return candidate
        return None

    def _read(self, path):
        found = []
        with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, spelled = match.groups()
                target = self._resolve(path, spelled) if kind == '"' else None
                found.append((number, kind, target, spelled))
        return found

    def windows_chain(self, path, seen=None):
        """The include chain by which `path` reaches a Windows header, or None."""
        if path in self._windows:
            return self._windows[path]
        seen = seen or set()
        seen.add(path)
        chain = None
        for _, kind, target, spelled in self.includes.get(path, []):
            if kind == "<" and spelled.lower() in WINDOWS_HEADERS:
                chain = ["<" + spelled + ">"]
                break
            if target and target not in seen:
                sub = self.windows_chain(target, seen)
                if sub:
                    chain = [target] + sub
                    break
        self._windows[path] = chain
        return chain


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    tree = Tree(os.path.abspath(sys.argv[1]))
    faults = []
    for path in sorted(tree.includes):
        own_layer = layer_of(path)
        for number, kind, target, spelled in tree.includes[path]:
            where = f"{path}:{number}"
            if kind == '"' and target is None:
                faults.append(f"{where}: includes \"{spelled}\", which is no file of this tree")
                continue
            if target and own_layer is not None:
                their_layer = layer_of(target)
                if their_layer is not None and their_layer > own_layer:
                    faults.append(f"{where}: {LAYERS[own_layer]}/ includes the higher layer's {target}")
            if is_windows_name(path):
                continue
            if kind == "<" and spelled.lower() in WINDOWS_HEADERS:
                faults.append(f"{where}: includes <{spelled}>, but the file has no _win in its name")
            elif target and is_windows_name(target):
                faults.append(f"{where}: includes {target}, but the file has no _win in its name")
            elif target:
                chain = tree.windows_chain(target)
                if chain:
                    faults.append(f"{where}: reaches {chain[-1]} through " + " -> ".join([target] + chain[:-1]) +
                                  ", but the file has no _win in its name")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layering rules (see tests/scripts/layering.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
