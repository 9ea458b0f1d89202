#!/usr/bin/python3
"""openpyxl_dump DIR: opens every .xlsx of DIR with openpyxl in read-only mode, reads every row
of every worksheet and prints the first four rows of each."""

import os
import sys

import openpyxl

DESCRIPTOR_ROWS = 4


def text(value):
    return "" if value is None else str(value)


def dump(path, out):
    workbook = openpyxl.load_workbook(path, read_only=True)
    try:
        for sheet in workbook.worksheets:
            head = []
            rows = 0
            for row in sheet.iter_rows(values_only=True):
                if rows < DESCRIPTOR_ROWS:
                    head.append(row)
                rows += 1
            out.write(f"{os.path.basename(path)}\t{sheet.title}\t{rows} rows\n")
            for row in head:
                out.write("\t".join(text(v) for v in row) + "\n")
    finally:
        workbook.close()


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: openpyxl_dump.py DIR\n")
        return 2
    directory = sys.argv[1]
    for name in sorted(n for n in os.listdir(directory) if n.endswith(".xlsx")):
        dump(os.path.join(directory, name), sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
