"""Assembles spells.xml from the hand-written spells in w1..w5, clerics.

A spell is a dict:
  n    name (exactly as the generators write it)
  f    key of its natural-1 failure text (FAILURES below; wizards only)
  r, d, t, s   range, duration, casting time, save
  g    general text, one paragraph or a list of them
  m    manifestation
  mis, cor     (summary, [row, ...]) misfire and corruption (wizards only), rolled
               on a d6 shared out among the rows; the rows run from mild to dire
               because luck lowers the corruption roll
  ck   the success results, lowest first; the failure rows are added here
"""
import re
import os

from xmlout import el

# The texts a wizard spell's natural-1 row may hold. The spells tab matches them by
# exact equality and maps each to its rule (the number in the key).
FAILURES = {
    "1a": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron taint; (1) corruption; (2) patron taint (or corruption with no patron); (3+) misfire.",
    "1b": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) misfire, corruption and patron taint; (1) corruption; (2) patron taint (or corruption with no patron); (3+) misfire.",
    "2a": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron taint; (1-2) corruption; (3) patron taint (or corruption with no patron); (4+) misfire.",
    "2b": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) patron taint, corruption and misfire; (1-2) corruption; (3) patron taint (or corruption with no patron); (4+) misfire.",
    "2c": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) misfire, corruption and patron taint, (1-2) corruption, (3) patron taint (or corruption with no patron), (4+) misfire.",
    "3": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron taint; (1-3) corruption; (4) patron taint (or corruption with no patron); (5+) misfire.",
    "4": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron taint; (1-4) corruption; (5) patron taint (or corruption with no patron); (6+) misfire.",
    "5": "Lost, and the magic turns on you! Roll 1d6 + Luck: (3 or less) corruption and patron taint; (4-5) corruption; (6+) patron taint (or corruption with no patron).",
    "6": "Lost, and the magic turns on you! Roll 1d6 + Luck: (1 or less) corruption; (2+) misfire.",
    "7": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption and misfire; (1) corruption; (2+) misfire.",
    "8": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption and misfire; (1-2) corruption; (3+) misfire.",
    "9": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption, misfire and patron taint; (1-2) corruption; (3+) misfire.",
    "10": "Lost, and the magic turns on you! Roll 1d6 + Luck: (0 or less) corruption and patron taint; (1-4) corruption; (5+) patron taint (or corruption with no patron).",
    "11": "Lost. The spell misfires.",
    "12a": "The spell misfires and corrupts its caster.",
    "12b": "Lost. The spell misfires and corrupts its caster.",
    "13a": "Lost for the day. Corruption and patron taint.",
    "13b": "Lost for a month, not merely a day. Corruption and patron taint.",
}

WIZARD_LOST = "Lost. The words crumble on the tongue; the spell is gone for the day."
CLERIC_FAILURE = "Failure."

# Widths of the success bands above the first success; the last band is open-ended.
BAND_WIDTHS = [2, 4, 4, 4, 4, 4, 4, 4]


def check_rows(spell, kind, level):
    first = 10 + 2 * (1 if level == "*" else int(level))
    rows = []
    if kind == "wizard":
        rows.append((1, 1, FAILURES[spell["f"]]))
        rows.append((2, first - 1, WIZARD_LOST))
    else:
        rows.append((1, first - 1, CLERIC_FAILURE))
    low = first
    tiers = spell["ck"]
    for i, text in enumerate(tiers):
        high = 99 if i == len(tiers) - 1 else low + BAND_WIDTHS[i] - 1
        rows.append((low, high, text))
        low = high + 1
    return rows


def band_xml(tag, summary, rows):
    """Rows on a d6, the faces shared out evenly among them (three rows: two faces
    each), mildest first; a row written twice in a row takes both shares."""
    die = 6
    bands = []
    for i, text in enumerate(rows):
        high = die * (i + 1) // len(rows)
        if bands and bands[-1][2] == text:
            bands[-1][1] = high  # a repeated row widens the band above it
        else:
            bands.append([die * i // len(rows) + 1, high, text])
    out = [f"<{tag}>" + el("description", summary) + el("diceType", die)]
    for low, high, text in bands:
        out.append("<result>" + el("min", low) + el("max", high) + el("description", text) + "</result>")
    out.append(f"</{tag}>")
    return "".join(out)


def spell_xml(entry):
    spell, kind, level = entry
    g = spell["g"] if isinstance(spell["g"], list) else [spell["g"]]
    out = ["<spell>" + el("spellName", spell["n"]) + el("type", kind) + el("level", level)]
    out.append("".join(el("general", p) for p in g))
    out.append(el("range", spell["r"]) + el("duration", spell["d"]) + el("castingTime", spell["t"])
               + el("save", spell["s"]))
    if kind == "wizard":
        out.append(band_xml("corruption", *spell["cor"]))
        out.append(band_xml("misfire", *spell["mis"]))
    out.append(el("manifestation", spell["m"]))
    for low, high, text in check_rows(spell, kind, level):
        out.append("<result>" + el("l", low) + el("h", high) + el("t", text) + "</result>")
    out.append("</spell>")
    return "".join(out)


def generator_names():
    """The names in the generators' spell lists, read from their source so that the
    data cannot drift from what the generators write."""
    src = os.path.join(os.path.dirname(__file__), "..", "..", "classes", "generators", "SpellLists.cpp")
    text = open(src, encoding="utf-8").read()
    names = {}
    for func in ("wizard", "cleric"):
        body = text.split(f"QStringList SpellLists::{func}(int level)")[1].split("\n}\n")[0]
        parts = re.split(r"case (\d):", body)
        for i in range(1, len(parts), 2):
            names[(func, parts[i])] = re.findall(r'QStringLiteral\("([^"]*)"\)', parts[i + 1])
    return names


def all_spells():
    import w1, w2, w3, w45, clerics
    by_list = {
        ("wizard", "1"): w1.SPELLS, ("wizard", "2"): w2.SPELLS, ("wizard", "3"): w3.SPELLS,
        ("wizard", "4"): w45.LEVEL4, ("wizard", "5"): w45.LEVEL5,
    }
    for lvl in "12345":
        by_list[("cleric", lvl)] = clerics.LEVELS[lvl]
    by_list[("cleric", "*")] = clerics.TURN_UNHOLY

    wanted = generator_names()
    out = []
    for (kind, level), spells in by_list.items():
        names = [s["n"] for s in spells]
        expected = wanted.get((kind, level))
        if expected is not None and names != expected:
            missing = [n for n in expected if n not in names]
            extra = [n for n in names if n not in expected]
            raise SystemExit(f"{kind} {level}: order or names differ; missing {missing}, extra {extra}")
        for s in spells:
            out.append((s, kind, level))
    used = {s["f"] for s, kind, _ in out if kind == "wizard"}
    if used != set(FAILURES):
        raise SystemExit(f"failure texts not in use: {sorted(set(FAILURES) - used)}")
    return out
