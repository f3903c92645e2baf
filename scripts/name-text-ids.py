#!/usr/bin/env python3
"""Names the string-table indexes written as bare numbers in the code.

Finds indexes at the places that take a string-table index:
  - text(815)                        (context_.text, texts.text, state.text ...)
  - makeColumn(815, kind, "attr", 823, ...) and column(815, ...): header, hint
  - captionIndex = 1508, numberHeaderIndex = 1516, headerIndex =, hintIndex =
  - an editor's form texts, {.caption = 1500, .description = 1501, ...}
gives each index that has an English default text a name in
src/core/lang/text_id.h (built from the file's area and the default text,
"SlaveIpAddress" for 816 "IP Address" in the slave table) and writes
TextId::SlaveIpAddress in place of the number. Names already in the header are
kept and reused. Indexes without a default text stay as they are.

Re-runnable: run it after merging code that writes bare indexes.
  scripts/name-text-ids.py            convert and rewrite the header
  scripts/name-text-ids.py --check    list what would change; fails if anything
"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = ROOT / "src/core/lang/text_id.h"
DEFAULTS = ROOT / "src/core/lang/default_texts.cpp"
SOURCES = [ROOT / "src/core", ROOT / "src/gui", ROOT / "src/cli"]

# The area a file's texts belong to, as the first part of their names.
PREFIXES = {
    "slave_table": "Slave",
    "slave_table_dialog": "Slave",
    "snmp_trap": "Snmp",
    "snmp_trap_dialog": "Snmp",
    "bacnet_set_access": "Bacnet",
    "bacnet_set_access_dialog": "Bacnet",
    "canopen_tables": "Canopen",
    "can_frames": "Can",
    "knx_access": "Knx",
    "mqtt_set_topic": "Mqtt",
    "mqtt_set_topic_dialog": "Mqtt",
    "par_gen_dialog": "ParGen",
    "main_window": "Main",
    "soft_options_dialog": "Options",
    "boot_dialog": "Update",
}

PATTERNS = [
    # text(815), but not a call of a function whose name merely ends in text
    re.compile(r"(?<![A-Za-z0-9_])text\((\d{1,4})\)"),
    # makeColumn(815, kind, "attr", 823, ...): header and hint
    re.compile(r"(?:makeColumn|column)\(\s*(\d{1,4}),\s*[^,()]+,\s*[^,()]+,\s*(\d{1,4})\s*,"),
    re.compile(r"\b(?:captionIndex|numberHeaderIndex|headerIndex|hintIndex)\s*=\s*(\d{1,4})\b"),
    # an editor's form texts: {.caption = 1500, .description = 1501, ...}
    re.compile(
        r"\.(?:caption|description|firstButton|firstButtonHint|deleteQuestion)\s*=\s*(\d{1,4})\b"
    ),
]

ENTRY = re.compile(r'\{(\d+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}', re.S)
NAME_LINE = re.compile(r"^\s*([A-Z][A-Za-z0-9]*) = (\d+),", re.M)


def default_texts():
    texts = {}
    for match in ENTRY.finditer(DEFAULTS.read_text(encoding="utf-8")):
        parts = re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(2))
        texts[int(match.group(1))] = "".join(parts)
    return texts


def existing_names():
    if not HEADER.exists():
        return {}
    return {name: int(index) for name, index in NAME_LINE.findall(HEADER.read_text())}


def prefix_of(path):
    stem = path.stem
    if stem in PREFIXES:
        return PREFIXES[stem]
    stem = re.sub(r"_dialog$", "", stem)
    return "".join(word.capitalize() for word in stem.split("_"))


def name_for(prefix, text, index, taken):
    words = re.findall(r"[A-Za-z0-9]+", text)[:5]
    base = prefix + "".join(word[:1].upper() + word[1:].lower() for word in words)
    if not words:
        base = prefix + "Text" + str(index)
    name = base
    if name in taken and taken[name] != index:
        name = base + str(index)
    return name


def render_header(names, texts):
    lines = [
        "#pragma once",
        "// Names of the string-table indexes the code uses. Each name's index has an",
        "// English default in default_texts.cpp (a test checks it). Kept up to date by",
        "// scripts/name-text-ids.py, which also puts the names in place of bare",
        "// indexes; a name may also be added here by hand.",
        "",
        "namespace sw {",
        "",
        "enum TextId : int {",
    ]
    ordered = sorted(names.items(), key=lambda item: (item[1], item[0]))
    for name, index in ordered:
        text = texts.get(index, "").replace("\\", "").strip()
        if len(text) > 60:
            text = text[:57] + "..."
        lines.append(f"    {name} = {index},  // {text}" if text else f"    {name} = {index},")
    lines += ["};", "", "// Every name above.", "inline constexpr TextId kNamedTextIds[] = {"]
    lines += [f"    {name}," for name, _ in ordered]
    lines += ["};", "", "}  // namespace sw", ""]
    return "\n".join(lines)


def ensure_include(text):
    include = '#include "core/lang/text_id.h"\n'
    if include in text:
        return text
    matches = list(re.finditer(r'^#include "[^"]+"\n', text, re.M))
    if matches:
        last = matches[-1]
        # the file's own header first, the rest in a block after it
        return text[: last.end()] + include + text[last.end():]
    first = re.search(r"^#include <[^>]+>\n", text, re.M)
    if first is None:
        return include + text
    return text[: first.start()] + include + "\n" + text[first.start():]


def main():
    check = "--check" in sys.argv[1:]
    texts = default_texts()
    names = existing_names()
    by_index = {}
    for name, index in names.items():
        by_index.setdefault(index, name)
    changed = []
    for folder in SOURCES:
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".cpp", ".h") or path in (HEADER, DEFAULTS):
                continue
            source = path.read_text(encoding="utf-8")
            prefix = prefix_of(path)

            def name_of(index, derived=None):
                if texts.get(index, " ").strip() == "":
                    return None
                name = by_index.get(index)
                if name is None:
                    name = derived if derived and derived not in names else None
                    name = name or name_for(prefix, texts[index], index, names)
                    names[name] = index
                    by_index[index] = name
                return name

            def replace(match):
                # Names left to right (a column's hint is named after its
                # header), then the numbers replaced from the right so the
                # offsets stay valid.
                found = []
                for group in range(1, match.re.groups + 1):
                    derived = None
                    if group == 2 and found and found[0][1]:
                        derived = found[0][1] + "Hint"
                    found.append((group, name_of(int(match.group(group)), derived)))
                out = match.group(0)
                for group, name in reversed(found):
                    if name is None:
                        continue
                    start = match.start(group) - match.start(0)
                    end = match.end(group) - match.start(0)
                    out = out[:start] + "TextId::" + name + out[end:]
                return out

            updated = source
            for pattern in PATTERNS:
                updated = pattern.sub(replace, updated)
            if updated != source:
                changed.append(path)
                if not check:
                    path.write_text(ensure_include(updated), encoding="utf-8")
    header = render_header(names, texts)
    header_changed = names != existing_names()
    if check:
        for path in changed:
            print(f"bare string-table index in {path.relative_to(ROOT)}")
        return 1 if changed or header_changed else 0
    HEADER.write_text(header)
    files = [str(p) for p in changed] + [str(HEADER)]
    subprocess.run(["clang-format", "-i", *files], check=True)
    print(f"name-text-ids: {len(changed)} files converted, {len(names)} names")
    return 0


if __name__ == "__main__":
    sys.exit(main())
