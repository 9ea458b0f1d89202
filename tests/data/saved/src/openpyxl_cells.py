#!/usr/bin/env python3
"""Writes openpyxl.xlsx: the worksheet "cells" as openpyxl saves it.

    openpyxl_cells.py OUT.xlsx

The same layout as libreoffice.fods (see ../README.md), with one difference that is
openpyxl's own: it stores formulas without a cached value, so the calc and text columns
read as empty.
"""

import datetime
import sys

from openpyxl import Workbook

# One tuple per column: type, remark, name, side, then the data cells from row 5 on as
# (value, number format) pairs, None for no cell. Number formats are those a person
# picks in a spreadsheet program's cell format dialog.
GENERAL = "General"
COLUMNS = [
    ("int", "", "id", "all", [(1, GENERAL), (2, GENERAL), None, None, (3, GENERAL)]),
    ("float64", "percent", "pct", "s", [(0.25, "0%"), (0.125, "0.00%")]),
    ("int", "grouped", "grp", "s", [(1234, "#,##0"), (1234567, "#,##0")]),
    ("float64", "decimals", "dec", "s", [(1234.5, "#,##0.00"), (12.5, "0.00")]),
    ("float64", "currency", "cur", "s", [(1234.5, '"$"#,##0.00')]),
    ("string", "dates", "day", "s", [(datetime.date(2024, 3, 5), "yyyy-mm-dd"),
                                     (datetime.date(2024, 3, 5), "mm-dd-yy")]),
    ("bool", "", "flag", "s", [(True, GENERAL), (False, GENERAL)]),
    ("int64", "16 digits", "big", "s", [(1234567890123456, GENERAL)]),
    ("float64", "17 digits", "many", "s", [(0.1 + 0.2, GENERAL), (123.45678901234568, GENERAL)]),
    ("int", "formulas", "calc", "s", [("=A5*2", GENERAL), ("=1/0", GENERAL)]),
    ("string", "", "text", "s", [('=CONCATENATE("ab","cd")', GENERAL)]),
    ("[]int", "list", "list", "s", [("1,2,3", "@"), (1234, "#,##0")]),
    ("", "note", "note", "", [None, None, None, ("only a note", GENERAL)]),
    ("string", "", "name", "s", [("sword", GENERAL), None, None, None, None, (" ", GENERAL)]),
    ("int64", "16 digits as text", "bigtext", "s", [("1234567890123456", "@")]),
]


def main():
    book = Workbook()
    sheet = book.active
    sheet.title = "cells"
    for c, (typ, remark, name, side, data) in enumerate(COLUMNS, start=1):
        for r, text in enumerate((typ, remark, name, side), start=1):
            if text:
                sheet.cell(row=r, column=c, value=text)
        for r, cell in enumerate(data, start=5):
            if cell is not None:
                value, number_format = cell
                sheet.cell(row=r, column=c, value=value).number_format = number_format
    stamp = datetime.datetime(2024, 1, 1)
    book.properties.created = book.properties.modified = stamp
    book.save(sys.argv[1])


if __name__ == "__main__":
    main()
