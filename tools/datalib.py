"""Helpers shared by the importers that build the default data files.

The program keeps its data files in Windows-1252 with CR LF line ends, and it
keeps every list in the order of ``collation_key`` below, so an importer that
writes a list in that order hands the program a file that it can load and
save again byte for byte.
"""

import math
import re
import unicodedata

ENCODING = "cp1252"
NEWLINE = "\r\n"

# Latitude and longitude limits as 4-digit DDMM numbers: the flying area the
# program's entry dialogs accept.
LAT_MIN, LAT_MAX = 4500, 5600
LON_MIN, LON_MAX = 200, 1750

# The program's list order. Each character is folded on its own: lower case
# first, then umlauts and the common accented Latin letters to their base
# letters; two records are ordered by their folded texts and, where those are
# equal, by the plain texts (both compared by UTF-16 code unit, which for
# Windows-1252 text is the code point order Python compares by). Letters
# outside this table (š, ž, ð, þ …) keep their own code and sort after z.
_FOLD = {"ä": "a", "ö": "o", "ü": "u", "ß": "ss", "æ": "ae", "œ": "oe",
         "ç": "c", "ñ": "n", "ý": "y", "ÿ": "y"}
for _base, _letters in (("a", "àáâãå"), ("e", "éèêë"), ("i", "íìîï"),
                        ("o", "óòôõø"), ("u", "úùû")):
    for _letter in _letters:
        _FOLD[_letter] = _base


def fold(text):
    return "".join(_FOLD.get(c, c) for c in (ch.lower() for ch in text))


def collation_key(text):
    return (fold(text), text)


# Letters that Windows-1252 lacks and that a plain accent strip would render
# badly: the German reading of the Hungarian double acute, the Polish and
# Croatian stroked letters, and dashes and quotes that have no place in a
# name field.
_TRANSLITERATION = {
    "ő": "ö", "Ő": "Ö", "ű": "ü", "Ű": "Ü",
    "ł": "l", "Ł": "L", "đ": "d", "Đ": "D", "ı": "i", "ħ": "h", "Ħ": "H",
    "\u2013": "-", "\u2014": "-", "\u2010": "-", "\u2011": "-",
    "\u2019": "'", "\u2018": "'", "\u201e": "", "\u201c": "", "\u201d": "",
}


def to_cp1252(text):
    """Returns the text with every character Windows-1252 cannot hold replaced
    by its Latin base letter; raises ValueError rather than write a '?'."""
    out = []
    for ch in text:
        ch = _TRANSLITERATION.get(ch, ch)
        try:
            ch.encode(ENCODING)
        except UnicodeEncodeError:
            ch = "".join(c for c in unicodedata.normalize("NFKD", ch)
                         if not unicodedata.combining(c))
            ch.encode(ENCODING)  # still not representable: let it raise
        out.append(ch)
    return "".join(out)


def rounded(x):
    """The program's rounding, Int(x + 0.5); Python's round() would round
    halves to even."""
    return math.floor(x + 0.5)


def degrees_minutes(value, degree_digits):
    """Decimal degrees as DDMM (or DDDMM) text, the minutes rounded; a minute
    value that rounds to 60 carries into the degrees."""
    total = rounded(value * 60)
    return "%0*d%02d" % (degree_digits, total // 60, total % 60)


def coordinates(lat, lon):
    """The 11-character "BBBBN LLLLE" text, or None outside the flying area."""
    b = degrees_minutes(lat, 2)
    lo = degrees_minutes(lon, 2)
    if not (LAT_MIN <= int(b) <= LAT_MAX and LON_MIN <= int(lo) <= LON_MAX):
        return None
    return "%sN %sE" % (b, lo)


# Shortening of long names: first the usual German (and a few foreign)
# abbreviations; then the name is cut and the cut word marked with a full
# stop, the way one abbreviates by hand ("Coburg-Brandenstein.",
# "Bensheimer Stadtw."): the cut ends on a consonant and keeps at least two
# letters of the word, else the whole word goes, together with any connecting
# word ("bei", "de", "nad" ...) that would be left standing at the end.
_ABBREVIATIONS = [
    (r"\bSankt\b", "St."), (r"\bSaint-", "St-"), (r"\bSainte-", "Ste-"),
    (r"\bSaint\b", "St"), (r"\bSainte\b", "Ste"),
    (r" an der ", " a.d. "), (r" in der ", " i.d. "), (r" vor der ", " v.d. "),
    (r" ob der ", " o.d. "), (r" am ", " a. "), (r" im ", " i. "),
    (r" bei ", " b. "), (r" nad ", " n. "),
]
_DANGLING = {
    "a.", "a.d.", "i.", "i.d.", "v.d.", "o.d.", "b.", "n.", "am", "an", "im",
    "in", "bei", "ob", "auf", "der", "die", "das", "dem", "den", "und", "u",
    "de", "d'", "du", "des", "la", "le", "les", "l'", "sur", "sous", "en",
    "et", "lès", "di", "del", "della", "dei", "dell'", "da", "pri", "na",
    "nad", "pod", "v", "ve", "van", "von", "zu", "st", "st.", "ste", "à",
}
_VOWELS = set("aeiouyäöüàáâéèêëíìîïóòôõøúùûåæœAEIOUYÄÖÜ")


def _without_dangling(text):
    words = re.split(r"(?<=[ /\-])", text)
    while len(words) > 1 and words[-1].strip(" /-").lower() in _DANGLING | {""}:
        words.pop()
        words[-1] = words[-1].rstrip(" /-")
        words[-1:] = re.split(r"(?<=[ /\-])", words[-1])
    return "".join(words).rstrip(" /-")


def shorten(name, limit):
    name = " ".join(name.split())
    if len(name) <= limit:
        return name
    for pattern, replacement in _ABBREVIATIONS:
        name = re.sub(pattern, replacement, name)
    if len(name) <= limit:
        return name
    squeezed = re.sub(r"\b([aivon])\.(d\.)? ", r"\1.\2", name)
    if len(squeezed) <= limit:
        return squeezed
    if name[limit] in " /-":
        # The first words fit exactly.
        whole = _without_dangling(name[:limit])
        if whole:
            return whole
    cut = name[:limit - 1]
    head, fragment = re.match(r"(.*?[ /\-]?)([^ /\-]*)$", cut).groups()
    if name[len(cut)] in " /-" and fragment:
        # The cut falls on a word end: the whole word fits without a stop.
        whole = _without_dangling(cut)
        if whole:
            return whole
    while fragment and fragment[-1] in _VOWELS:
        fragment = fragment[:-1]
    if len(fragment) >= 2 and fragment.lower() not in _DANGLING:
        return head + fragment + "."
    rest = _without_dangling(head)
    if rest:
        return rest
    return name[:limit - 1] + "."


def write_lines(path, lines):
    data = "".join(line + NEWLINE for line in lines).encode(ENCODING)
    with open(path, "wb") as f:
        f.write(data)
