#!/usr/bin/env python3
"""Writes the bundled sample import folder (import/) as the producing program would:
Windows-1250 text, CR LF line ends. 1pit.dta is written in ISO-8859-2 and declares
the translation to Windows-1250 in its [charcode] section."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "import")

# ISO-8859-2 byte -> Windows-1250 byte for the letters that differ between the two.
ISO_TO_CP1250 = {0xB1: 0xB9, 0xA1: 0xA5, 0xB6: 0x9C, 0xA6: 0x8C, 0xBC: 0x9F, 0xAC: 0x8F}


def write(name, encoding, lines):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode(encoding))


def form(number, symbol, name, fields, extra=()):
    lines = [f"[form_{number}]", f"symbol={symbol}", f"name={name}", "edit=1", *extra]
    lines += [f"P{k}={v}" for k, v in fields]
    return lines + [""]


os.makedirs(OUT, exist_ok=True)
write("1pit.dta", "iso-8859-2", [
    "[charcode]", *[f"{k}={v}" for k, v in ISO_TO_CP1250.items()], "",
    "[Formularze]", "Count=3", "",
    *form(1, "PIT11", "PIT-11 Jan Kowalski, Świdnik",
          [(1, "1234563218"), (2, "Jan"), (3, "Kowalski"), (4, "Świdnik"), (5, "ul. Jaśminowa 4"), (29, "48210,55")]),
    *form(2, "PIT11", "PIT-11 Anna Wiśniewska, Łódź",
          [(1, "9876543210"), (2, "Anna"), (3, "Wiśniewska"), (4, "Łódź"), (5, "ul. Źródlana 12"), (29, "52380,10")]),
    *form(3, "PIT40", "PIT-40 Zofia Ąkowska",
          [(1, "1111111111"), (2, "Zofia"), (3, "Ąkowska"), (4, "Kraków")], extra=["calc=1"]),
])
write("1zus.dta", "cp1250", [
    "[Formularze]", "Count=2", "",
    *form(1, "RMUA", "ZUS RMUA Jan Kowalski, styczeń",
          [(1, "Jan Kowalski"), (2, "01/2026"), (3, "1234,56")]),
    *form(2, "RMUA", "ZUS RMUA Anna Wiśniewska, styczeń",
          [(1, "Anna Wiśniewska"), (2, "01/2026"), (3, "2345,67")]),
])
write("1vat.dta", "cp1250", [
    "[Formularze]", "Count=1", "",
    *form(1, "VAT7", "VAT-7 za grudzień (druk cichy od strony 1)",
          [(1, "5260001246"), (2, "12/2026"), (10, "12500"), (11, "2875")],
          extra=["cichyDruk=1", "odStrony=1"]),
])
