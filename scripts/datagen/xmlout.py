"""Small writer shared by the data builders: compact, escaped, one row per line."""
from xml.sax.saxutils import escape


def el(name, text):
    text = str(text)
    if "|" in text:
        # Shared results travel in "|"-separated lines with no escaping.
        raise ValueError(f"'|' in <{name}>: {text!r}")
    return f"<{name}>{escape(text)}</{name}>"


def value_table(name, rows, text_tag="description"):
    """A table of (value, text) rows: the shape of every criticals/fumbles table
    and of the root tables in spells.xml."""
    out = ["<table>" + el("name", name)]
    for value, text in rows:
        out.append("<result>" + el("value", value) + el(text_tag, text) + "</result>")
    out.append("</table>")
    return "\n".join(out)


def numbered(first, texts):
    """Consecutive thresholds from `first`, one per text."""
    return [(first + i, t) for i, t in enumerate(texts)]
