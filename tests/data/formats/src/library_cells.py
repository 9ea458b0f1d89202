#!/usr/bin/env python3
"""Writes library.xlsx: cells as the openpyxl library saves them, without cached values.

    library_cells.py OUT.xlsx

Worksheet "cells": column A holds one cell of each kind, column B says what it is (the
formulas in A refer to A1, hence that order). Worksheet "config": the layout of a
configuration worksheet (rows 1 to 4: type, remark, name, side; data from row 5).
openpyxl stores a formula with an empty cached value, a date as a serial number with a
date format, and every text as an inline string (it writes no shared-strings part). ../README.md lists the cells and the text
excelize's GetRows shows for each.
"""

import datetime
import sys

from openpyxl import Workbook

GENERAL = "General"
# (value, number format or None for the one openpyxl picks, what it is)
CELLS = [
    (21, GENERAL, "number 21, General; the formulas below refer to it"),
    ("=A1*2", GENERAL, "numeric formula, no cached value"),
    ('=CONCATENATE("ab","cd")', GENERAL, "string formula, no cached value"),
    ("=1/0", GENERAL, "error formula, no cached value"),
    (1234.5, "0.00", "0.00"),
    (2.675, "0.00", "0.00, a value whose binary form is below 2.675"),
    (1234567, "#,##0", "#,##0"),
    (-1234.5, "#,##0", "#,##0, negative, rounds"),
    (0.125, "0%", "0%, an exact half"),
    (0.5, "0.00%", "0.00%"),
    (datetime.date(2024, 3, 5), None, "date; openpyxl picks yyyy-mm-dd"),
    (datetime.datetime(2024, 3, 5, 13, 45, 30), None, "date and time; openpyxl picks yyyy-mm-dd h:mm:ss"),
    (datetime.time(13, 45, 30), None, "time; openpyxl picks h:mm:ss"),
    (datetime.date(2024, 3, 5), "yyyy-mm-dd", "date, yyyy-mm-dd set"),
    (datetime.date(2024, 3, 5), "mm-dd-yy", "date, mm-dd-yy (built-in format 14)"),
    (45356, "mm-dd-yy", "number 45356, built-in format 14"),
    (1234.5, "@", "number with text format @"),
    ("00123", "@", "text 00123 with text format @"),
    ("00123", GENERAL, "text 00123, General"),
    (True, GENERAL, "boolean true"),
    (False, GENERAL, "boolean false"),
    (1234567890123456, GENERAL, "integer of 16 digits"),
    (12345678901234567, GENERAL, "integer of 17 digits"),
    (9007199254740993, GENERAL, "integer 2**53+1, no float holds it"),
    (-9223372036854775808, GENERAL, "smallest int64"),
    (0.1 + 0.2, GENERAL, "float 0.30000000000000004"),
    (1e-7, GENERAL, "float 1e-07"),
    (" padded ", GENERAL, "text with spaces around"),
    ("", GENERAL, "empty string (openpyxl writes a text cell with no text)"),
    ("line one\nline two", GENERAL, "text of two lines"),
]

CONFIG = [
    ["int", "float64", "string", "[]int32", "bool", "string"],
    ["key", "price", None, "list", "flag", "day"],
    ["id", "price", "name", "ids", "on", "day"],
    ["all", "s", "all", "s", "s", "s"],
    [1, 12.5, "sword", "1,2,3", True, datetime.date(2024, 3, 5)],
    [2, (1234.5, "#,##0.00"), "shield", 4, False, (datetime.date(2024, 3, 5), "mm-dd-yy")],
    [(3, "0"), (0.125, "0%"), "00123", ("5,6", "@"), 1, "2024-03-05"],
    ["=A5+A6", (2.675, "0.00"), " padded ", None, "=1>0", None],
]


def main():
    book = Workbook()
    sheet = book.active
    sheet.title = "cells"
    for r, (value, number_format, what) in enumerate(CELLS, start=1):
        cell = sheet.cell(row=r, column=1, value=value)
        if number_format is not None:
            cell.number_format = number_format
        sheet.cell(row=r, column=2, value=what)
    config = book.create_sheet("config")
    for r, values in enumerate(CONFIG, start=1):
        for c, value in enumerate(values, start=1):
            if value is None:
                continue
            number_format = None
            if isinstance(value, tuple):
                value, number_format = value
            cell = config.cell(row=r, column=c, value=value)
            if number_format is not None:
                cell.number_format = number_format
    stamp = datetime.datetime(2024, 1, 1)
    book.properties.created = book.properties.modified = stamp
    book.save(sys.argv[1])


if __name__ == "__main__":
    main()
