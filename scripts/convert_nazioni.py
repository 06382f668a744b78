#!/usr/bin/env python3
"""Converts Debian's iso-codes (ISO 3166-1 with its Italian translation) into the countries the archive ships.

Run once when iso-codes is updated (apt-get install iso-codes); the build reads only the files written here:
    python3 scripts/convert_nazioni.py
Writes core/schema/data/Nazioni.tsv and nazioni-LICENSE.txt.
"""
import gettext
import json
import pathlib
import subprocess
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent / "core" / "schema" / "data"
JSON = pathlib.Path("/usr/share/iso-codes/json/iso_3166-1.json")
MO = pathlib.Path("/usr/share/locale/it/LC_MESSAGES/iso_3166-1.mo")


def field(v):
    s = "" if v is None else str(v)
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main():
    with open(MO, "rb") as f:
        it = gettext.GNUTranslations(f)
    catalog = it._catalog  # tells a missing translation from one equal to the English name

    def italian(name):
        return catalog.get(name) or name

    countries = json.loads(JSON.read_text(encoding="utf-8"))["3166-1"]
    rows = []
    for c in countries:
        # The short common name reads better in a list ("Bolivia", "Taiwan"), when it is translated.
        common = c.get("common_name")
        name = catalog[common] if common and common in catalog else italian(c["name"])
        rows.append((int(c["numeric"]), c["alpha_2"], name))
    rows.sort(key=lambda r: r[1])

    with open(OUT / "Nazioni.tsv", "w", encoding="utf-8", newline="\n") as f:
        f.write("IDNazione\tSIGLA\tDENOMINAZ\n")
        for r in rows:
            f.write("\t".join(field(v) for v in r) + "\n")

    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "iso-codes"],
                             capture_output=True, text=True).stdout.strip() or "unknown"
    (OUT / "nazioni-LICENSE.txt").write_text(
        f"Nazioni.tsv (countries: ISO 3166-1 numeric code, alpha-2 code, Italian name) is converted from\n"
        f"the Debian package iso-codes version {version} (iso_3166-1.json and the Italian translation\n"
        f"iso_3166-1.mo).\n\n"
        f"iso-codes: (C) 2001-2008 Alastair McKinstry, (C) 2004-2016 Christian Perrier,\n"
        f"(C) 2005-2023 Dr. Tobias Quathamer, and the translators.\n"
        f"License: LGPL-2.1+. This data is free software; you can redistribute it and/or modify it under\n"
        f"the terms of the GNU Lesser General Public License as published by the Free Software Foundation;\n"
        f"either version 2.1 of the License, or (at your option) any later version. It is distributed\n"
        f"WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A\n"
        f"PARTICULAR PURPOSE. On Debian systems the full licence text is in\n"
        f"/usr/share/common-licenses/LGPL-2.1.\n",
        encoding="utf-8")
    print(f"{len(rows)} countries")


if __name__ == "__main__":
    if len(sys.argv) != 1:
        sys.exit(__doc__)
    main()
