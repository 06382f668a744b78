#!/usr/bin/env python3
"""Fills the public-administration offices of the electronic invoice (the office finder's table
PA_Amministrazioni_FatturaElettronica) from the open data of the index of public administrations (IPA).

Download from https://indicepa.gov.it (section "Open Data") the CSV files of the administrations
("Enti"), of the organisational units ("Unita' Organizzative"), of the units with the electronic
invoicing service ("Unita' Organizzative - Servizio di Fatturazione Elettronica") and, optionally,
of the categories ("Categorie Enti"); then:
    python3 scripts/convert_ipa.py enti.csv unita-organizzative.csv uo-sfe.csv [categorie-enti.csv]
writes core/schema/data/PA_Amministrazioni_FatturaElettronica.tsv, which every new archive loads;
    python3 scripts/convert_ipa.py --archivio /path/to/archivio.mdb enti.csv ...
replaces the offices of an existing archive instead, in one transaction.
Each file is recognised by its header row; the older layout (amministrazioni.txt, serv_fatt.txt)
is read too. Towns are matched by their ISTAT code, else by cadastral code, else by name and
province; rerun after convert_comuni.py, since the table links towns by their row number.
"""
import csv
import io
import pathlib
import sqlite3
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "core" / "schema" / "data"
TABLE = "PA_Amministrazioni_FatturaElettronica"
COLUMNS = ["codice_univoco", "DescrizionePA", "DescrizioneUfficio", "codice_Amministrazione", "cod_ou", "cf",
           "indirizzo", "cap", "tipologia_istat", "Comune_Id"]

# The same datum under the names of the current layout and of the older one.
NAMES = {
    "amm": ["Codice_IPA", "cod_amm"],
    "des_amm": ["Denominazione_ente", "des_amm"],
    "uni_uo": ["Codice_uni_uo", "cod_uni_ou"],
    "des_uo": ["Descrizione_uo", "des_ou"],
    "cod_ou": ["Codice_uo", "cod_ou"],
    "cf_sfe": ["Codice_fiscale_sfe", "cf"],
    "cf_ente": ["Codice_fiscale_ente", "Cf"],
    "indirizzo": ["Indirizzo"],
    "cap": ["CAP", "Cap"],
    "istat": ["Codice_comune_ISTAT"],
    "catastale": ["Codice_catastale_comune"],
    "comune": ["Comune"],
    "provincia": ["Provincia"],
    "categoria": ["Codice_Categoria", "Codice_categoria"],
    "nome_categoria": ["Nome_categoria"],
    "tipologia": ["tipologia_istat", "Tipologia"],
}


def read(path):
    """The rows of a CSV or tab-separated file as dicts keyed by lower-case column name."""
    raw = pathlib.Path(path).read_bytes()
    try:
        text = raw.decode("utf-8-sig")
    except UnicodeDecodeError:
        text = raw.decode("cp1252")
    head = text.split("\n", 1)[0]
    delimiter = max(",;\t|", key=head.count)
    rows = list(csv.reader(io.StringIO(text), delimiter=delimiter))
    if not rows:
        return [], set()
    header = [h.strip().lower() for h in rows[0]]
    return [dict(zip(header, (v.strip() for v in r))) for r in rows[1:] if any(r)], set(header)


def get(row, key):
    for name in NAMES[key]:
        value = row.get(name.lower())
        if value:
            return value
    return ""


def has(header, key):
    return any(n.lower() in header for n in NAMES[key])


def kind(header):
    if has(header, "nome_categoria"):
        return "categorie"
    if has(header, "uni_uo"):
        if "codice_fiscale_sfe" in header:
            return "sfe"
        return "uo+sfe" if "cf" in header else "uo"
    if has(header, "des_amm"):
        return "enti"
    return None


def towns(comuni_rows):
    """(row id, ISTAT code, cadastral code, name, province) of every town, ids as the archive gives them."""
    return [(i, r.get("cod_istat", ""), r.get("codice_f", ""), r.get("comune", ""), r.get("provincia", ""))
            for i, r in comuni_rows]


def town_finder(town_list):
    by_istat, by_cat, by_name = {}, {}, {}
    for tid, istat, cat, name, prov in town_list:
        if istat:
            by_istat.setdefault(istat.zfill(6), tid)
        if cat:
            by_cat.setdefault(cat.upper(), tid)
        by_name.setdefault((name.casefold(), prov.upper()), tid)
        by_name.setdefault((name.casefold(), ""), tid)

    def find(row):
        istat = get(row, "istat")
        if istat and istat.zfill(6) in by_istat:
            return by_istat[istat.zfill(6)]
        cat = get(row, "catastale").upper()
        if cat in by_cat:
            return by_cat[cat]
        return by_name.get((get(row, "comune").casefold(), get(row, "provincia").upper()), 0)
    return find


def offices(files, find_town):
    tables = {}
    for f in files:
        rows, header = read(f)
        k = kind(header)
        if not k:
            sys.exit(f"{f}: not a file of the index of public administrations (header {sorted(header)})")
        tables[k] = rows
    if "enti" not in tables or not ({"uo", "uo+sfe"} & tables.keys()):
        sys.exit("give at least the administrations and the organisational units (with the invoicing service)")
    if "uo" in tables and "sfe" not in tables:
        sys.exit("give the units of the electronic invoicing service as well")

    categories = {get(r, "categoria"): get(r, "nome_categoria") for r in tables.get("categorie", [])}
    enti = {get(r, "amm"): r for r in tables["enti"]}
    if "uo+sfe" in tables:
        units = [(r, r) for r in tables["uo+sfe"]]
    else:
        sfe = {get(r, "uni_uo"): r for r in tables["sfe"]}
        units = [(r, sfe[get(r, "uni_uo")]) for r in tables["uo"] if get(r, "uni_uo") in sfe]

    out, missing = [], 0
    for uo, service in units:
        ente = enti.get(get(uo, "amm"), {})
        category = categories.get(get(ente, "categoria")) or get(ente, "tipologia") or get(ente, "categoria")
        town = find_town(uo) or find_town(ente)
        missing += town == 0
        out.append((get(uo, "uni_uo").upper(), get(ente, "des_amm") or get(uo, "des_amm"), get(uo, "des_uo"),
                    get(uo, "amm"), get(uo, "cod_ou"), get(service, "cf_sfe") or get(ente, "cf_ente"),
                    get(uo, "indirizzo"), get(uo, "cap"), category, town))
    out.sort(key=lambda r: (r[1].casefold(), r[2].casefold(), r[0]))
    return out, missing


def field(v):
    s = str(v)
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main(args):
    archive = None
    if args[:1] == ["--archivio"]:
        if len(args) < 2:
            sys.exit(__doc__)
        archive, args = args[1], args[2:]
    if len(args) < 2:
        sys.exit(__doc__)

    if archive:
        db = sqlite3.connect(archive)
        town_rows = [(r[0], {"cod_istat": r[1] or "", "codice_f": r[2] or "", "comune": r[3] or "",
                             "provincia": r[4] or ""})
                     for r in db.execute("select ID, COD_ISTAT, CODICE_F, Comune, Provincia from Comuni")]
    else:
        # A new archive numbers the towns in the order of Comuni.tsv.
        rows, _ = read(DATA / "Comuni.tsv")
        town_rows = list(enumerate(rows, start=1))
    rows, missing = offices(args, town_finder(towns(town_rows)))

    if archive:
        with db:
            db.execute(f"delete from {TABLE}")
            db.executemany(f"insert into {TABLE} ({', '.join(COLUMNS)}) values ({', '.join('?' * len(COLUMNS))})",
                           [tuple(v if v != "" else None for v in r) for r in rows])
        db.close()
    else:
        with open(DATA / f"{TABLE}.tsv", "w", encoding="utf-8", newline="\n") as f:
            f.write("\t".join(COLUMNS) + "\n")
            for r in rows:
                f.write("\t".join(field(v) for v in r) + "\n")
        (DATA / "ipa-LICENSE.txt").write_text(
            f"{TABLE}.tsv is converted from the open data of the index of public administrations\n"
            "(Indice dei domicili digitali della Pubblica Amministrazione, https://indicepa.gov.it),\n"
            "published by AgID under the licence stated on that portal for the files used.\n", encoding="utf-8")
    print(f"{len(rows)} offices, {missing} without a town of the archive (the finder does not show them)")


if __name__ == "__main__":
    main(sys.argv[1:])
