#!/usr/bin/env node
// sheetjs_dump DIR: opens every .xlsx of DIR with SheetJS (npm "xlsx", every worksheet parsed in
// full, as XLSX.readFile does by default) and prints the first four rows of every worksheet.
'use strict';

const fs = require('fs');
const path = require('path');
const XLSX = require('xlsx');

const DESCRIPTOR_ROWS = 4;

function dump(file, out) {
  const workbook = XLSX.readFile(file);
  for (const name of workbook.SheetNames) {
    const sheet = workbook.Sheets[name];
    const range = XLSX.utils.decode_range(sheet['!ref'] || 'A1:A1');
    out.push(`${path.basename(file)}\t${name}\t${range.e.r + 1} rows`);
    for (let r = range.s.r; r <= Math.min(range.e.r, range.s.r + DESCRIPTOR_ROWS - 1); r++) {
      const texts = [];
      for (let c = range.s.c; c <= range.e.c; c++) {
        const cell = sheet[XLSX.utils.encode_cell({r, c})];
        texts.push(cell ? String(cell.w !== undefined ? cell.w : cell.v) : '');
      }
      out.push(texts.join('\t'));
    }
  }
}

function main() {
  if (process.argv.length !== 3) {
    process.stderr.write('usage: sheetjs_dump.js DIR\n');
    return 2;
  }
  const dir = process.argv[2];
  const out = [];
  for (const name of fs.readdirSync(dir).filter((n) => n.endsWith('.xlsx')).sort()) {
    dump(path.join(dir, name), out);
  }
  process.stdout.write(out.join('\n') + '\n');
  return 0;
}

process.exitCode = main();
