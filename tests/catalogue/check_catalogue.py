#!/usr/bin/env python3
"""Checks the message catalogue against the sources.

  check_catalogue.py SOURCE_DIR

- po/tavu.pot holds exactly the messages of the sources (made anew with xgettext, as the
  "tavu_pot" target makes it, and compared message by message);
- po/ja.po has a Japanese text for every message of po/tavu.pot and none besides, none of them
  fuzzy, each with the same placeholders ("{file}") as its message;
- msgfmt --check passes po/ja.po.
Prints every fault and exits 1 when there is one.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

PLACEHOLDER = re.compile(r"\{[a-z]+\}")


def unquoted(text):
    return text.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def entries(path):
    """The messages of a catalogue: {msgid: (msgstr, fuzzy)}, the header left out."""
    out = subprocess.run(["msgcat", "--no-wrap", path], capture_output=True, text=True, check=True)
    found = {}
    for block in out.stdout.strip().split("\n\n"):
        lines = block.split("\n")
        fuzzy = any(line.startswith("#,") and "fuzzy" in line for line in lines)
        ids = [l for l in lines if l.startswith("msgid ")]
        strs = [l for l in lines if l.startswith("msgstr ")]
        if not ids:
            continue
        key = unquoted(ids[0][len('msgid "'):-1])
        if key == "":
            continue
        found[key] = (unquoted(strs[0][len('msgstr "'):-1]) if strs else "", fuzzy)
    return found


def main():
    source = sys.argv[1]
    faults = []
    pot = os.path.join(source, "po", "tavu.pot")
    ja = os.path.join(source, "po", "ja.po")
    messages = entries(pot)

    sources = sorted(
        os.path.relpath(p, source)
        for p in glob.glob(os.path.join(source, "src", "*", "*.cpp"))
        + glob.glob(os.path.join(source, "src", "*", "*.h"))
        if not p.endswith("Test.cpp"))
    with tempfile.TemporaryDirectory() as scratch:
        fresh = os.path.join(scratch, "tavu.pot")
        subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword=said",
                        "--keyword=N_", "-o", fresh] + sources, cwd=source, check=True,
                       capture_output=True)
        current = entries(fresh)
    for key in sorted(set(current) - set(messages)):
        faults.append(f"po/tavu.pot lacks a message of the sources (make tavu_pot): {key!r}")
    for key in sorted(set(messages) - set(current)):
        faults.append(f"po/tavu.pot holds a message no source has (make tavu_pot): {key!r}")

    texts = entries(ja)
    for key in sorted(messages):
        if key not in texts or not texts[key][0]:
            faults.append(f"po/ja.po has no text for {key!r}")
            continue
        text, fuzzy = texts[key]
        if fuzzy:
            faults.append(f"po/ja.po has a fuzzy text for {key!r}")
        if set(PLACEHOLDER.findall(text)) != set(PLACEHOLDER.findall(key)):
            faults.append(f"po/ja.po: the placeholders of {text!r} are not those of {key!r}")
    for key in sorted(set(texts) - set(messages)):
        faults.append(f"po/ja.po holds a message po/tavu.pot does not: {key!r}")

    check = subprocess.run(["msgfmt", "--check", "-o", os.devnull, ja], capture_output=True,
                           text=True)
    if check.returncode != 0:
        faults.append("msgfmt --check po/ja.po failed:\n" + check.stderr)

    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"catalogue: {len(messages)} messages, every one with its Japanese text")
    return 0


if __name__ == "__main__":
    sys.exit(main())
