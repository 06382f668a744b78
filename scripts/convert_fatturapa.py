#!/usr/bin/env python3
"""Extracts the FatturaPA code lists the archive ships from the official schema (its enumerations and their
Italian documentation).

Run once when the schema changes; the build reads only the files written here:
    python3 scripts/convert_fatturapa.py [path/to/Schema_del_file_xml_FatturaPA_v1.2.2.xsd]
Writes core/schema/data/PA_*.tsv.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "core" / "schema" / "data"
XSD = ROOT / "einvoice" / "schema" / "Schema_del_file_xml_FatturaPA_v1.2.2.xsd"
NS = {"xs": "http://www.w3.org/2001/XMLSchema"}

TABLES = {
    "NaturaType": "PA_Natura",
    "ModalitaPagamentoType": "PA_ModalitaPagamento",
    "RegimeFiscaleType": "PA_RegimeFiscale",
    "SocioUnicoType": "PA_IscrizRea_SocioUnico",
    "StatoLiquidazioneType": "PA_IscrizRea_StatoLiquidazione",
}


# The schema still enumerates codes it marks in a comment as no longer valid from a date; the description
# says so, so that nobody picks them for a new invoice by mistake.
WITHDRAWN = re.compile(r"NON SARA' PIU' VALIDO PER LE FATTURE EMESSE A PARTIRE DAL PRIMO GENNAIO (\d{4})")


def main(xsd):
    tree = ET.parse(xsd, ET.XMLParser(target=ET.TreeBuilder(insert_comments=True)))
    for type_name, table in TABLES.items():
        st = tree.getroot().find(f"xs:simpleType[@name='{type_name}']", NS)
        if st is None:
            sys.exit(f"{type_name} not found in {xsd}")
        rows = []
        withdrawn = None
        for e in st.find("xs:restriction", NS):
            if e.tag is ET.Comment:
                m = WITHDRAWN.search(e.text or "")
                withdrawn = m.group(1) if m else None
                continue
            if e.tag != f"{{{NS['xs']}}}enumeration":
                continue
            doc = e.find("xs:annotation/xs:documentation", NS)
            text = re.sub(r"\s+", " ", doc.text if doc is not None and doc.text else "").strip()
            if not text:
                sys.exit(f"{type_name} {e.get('value')}: no description")
            if withdrawn:
                text += f" (non valido per le fatture emesse dal 1° gennaio {withdrawn})"
                withdrawn = None
            rows.append((e.get("value"), text))
        with open(OUT / f"{table}.tsv", "w", encoding="utf-8", newline="\n") as f:
            f.write("Codice\tDescrizione\n")
            for code, text in rows:
                f.write(f"{code}\t{text}\n")
        print(f"{table}: {len(rows)} codes")


if __name__ == "__main__":
    if len(sys.argv) > 2:
        sys.exit(__doc__)
    main(sys.argv[1] if len(sys.argv) == 2 else XSD)
