#!/usr/bin/env python3
"""Writes the four packaged data files in data/ from the hand-written content in
scripts/datagen/. Run it after editing that content and commit both:
    python3 scripts/make_data.py
The files are kept compact (one row per line, no indentation) because the app
parses spells.xml anew on every use."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "datagen"))

from xmlout import el, value_table, numbered  # noqa: E402
import criticals  # noqa: E402
import fumbles  # noqa: E402
import notes  # noqa: E402
import roots  # noqa: E402

DATA = os.path.join(os.path.dirname(HERE), "data")
HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n'


def write(name, body):
    with open(os.path.join(DATA, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER + body + "\n")


def criticals_xml():
    parts = ["<xml>", "<criticals>"]
    for title, rows in criticals.TABLES:
        parts.append(value_table(title, numbered(0, rows), "text"))
    parts += ["</criticals>", "</xml>"]
    return "\n".join(parts)


def fumbles_xml():
    tables = [
        ("Fumbles", numbered(0, fumbles.FUMBLES)),
        ("Minor Corruption", numbered(1, roots.MINOR_CORRUPTION)),
        ("Major Corruption", numbered(1, roots.MAJOR_CORRUPTION)),
        ("Greater Corruption", numbered(1, roots.GREATER_CORRUPTION)),
        ("Generic Spell Misfire", numbered(1, fumbles.GENERIC_SPELL_MISFIRE)),
        ("Deity Disapproval", numbered(1, roots.DEITY_DISAPPROVAL)),
    ]
    parts = ["<xml>", "<fumbles>"]
    parts += [value_table(title, rows, "text") for title, rows in tables]
    parts += ["</fumbles>", "</xml>"]
    return "\n".join(parts)


def notes_xml():
    parts = ["<xml>", "<notes>"]
    for kind, title, text in notes.NOTES:
        parts.append("<note>" + el("type", kind) + el("name", title) + el("description", text) + "</note>")
    parts += ["</notes>", "</xml>"]
    return "\n".join(parts)


def root_tables():
    return [
        value_table("Deity Disapproval", numbered(1, roots.DEITY_DISAPPROVAL)),
        value_table("Minor Corruption", numbered(1, roots.MINOR_CORRUPTION)),
        value_table("Major Corruption", numbered(1, roots.MAJOR_CORRUPTION)),
        value_table("Greater Corruption", numbered(1, roots.GREATER_CORRUPTION)),
    ]


def spells_xml():
    import spells  # noqa: E402  (only once the spell content exists)
    parts = ["<xml>", "<spells>"]
    parts += [spells.spell_xml(s) for s in spells.all_spells()]
    parts.append("</spells>")
    parts += root_tables()
    parts.append("</xml>")
    return "\n".join(parts)


def spell_failures_xml():
    """The natural-1 failure texts of the wizard spells and the rule each leads to (the
    number that begins its key), for the spells tab to recognise them by exact text."""
    import re
    import spells  # noqa: E402
    parts = ["<xml>", "<failures>"]
    for key, text in spells.FAILURES.items():
        rule = int(re.match(r"\d+", key).group())
        parts.append("<failure>" + el("rule", rule) + el("text", text) + "</failure>")
    parts += ["</failures>", "</xml>"]
    return "\n".join(parts)


def main():
    os.makedirs(DATA, exist_ok=True)
    write("criticals.xml", criticals_xml())
    write("fumbles.xml", fumbles_xml())
    write("notes.xml", notes_xml())
    if os.path.exists(os.path.join(HERE, "datagen", "spells.py")):
        write("spells.xml", spells_xml())
        write("spellFailures.xml", spell_failures_xml())


if __name__ == "__main__":
    main()
