#!/usr/bin/env python3
"""Writes edge_cells.xlsx: one worksheet whose rows each hold one stored value (column A,
General) and the same value under many number formats (columns B on), then strings, booleans,
errors and odd stored forms. Written by hand, part by part, so that every cell is stored exactly
as listed here. go/cells/agreement_test.go reads it through sheetcheck and through excelize."""
import sys
import zipfile
from xml.sax.saxutils import escape

# Number formats: built-in ids, then custom codes (ids from 164).
BUILTIN = [1, 2, 3, 4, 9, 10, 11, 12, 13, 37, 38, 39, 40, 48, 49]
CUSTOM = ['0.000', '#,##0.0', '0.0%', '0.00E+00', '"$"#,##0.00', '#,##0;(#,##0)',
          '0;-0;"zero"', '@', '0.00;[Red]-0.00', '# ?/?', '0.0,,', '000000', '#,##0.00 "kg"',
          '0.###', '[>=100]0;0.0', '#', '?.??', '0" pcs"', '#,##0.00_);(#,##0.00)', 'General']
NUMBERS = ['0', '1', '-1', '0.5', '-0.5', '1234.5678', '-1234.5678', '0.30000000000000004',
           '123.45678901234568', '1E-7', '1e15', '1234567890123456', '999999999999999',
           '12.5', '100', '0.125', '2.5', '3.5', '-2.5', '1e21', '4.35', '0.045', '1.005',
           '65535', '4294967296', '-0', '007', '1.0', '9007199254740993', '2147483648',
           '2.5E-10', '1.79769313486232E+308', '1E-300', '-3.4E+38', '4.94065645841247E-324',
           '1E-31', '1.2345678901234567E+33', '1e400', '1e-400', '1.7976931348623157E+308']
STRINGS = ['plain', ' lead', 'trail ', '1,234', 'TRUE', 'false', '1E+15', '1.23456789012346E+15',
           '12%', '$5', '1,2,3', ' 7 ', '1, 2', '#N/A', '#DIV/0!', '0x10', 'Inf', '1_000',
           '１２', '+5', '.5', '5.', '1e400', '-1,234.00', '1,234,567,890,123,456', '3,', ',3',
           'a,b', '1 ,2', '10%,20%', ' ', '']


def col(n):
    s = ''
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


def main(out):
    formats = [(i, None) for i in BUILTIN] + [(164 + i, c) for i, c in enumerate(CUSTOM)]
    xfs = ['<xf numFmtId="0"/>'] + ['<xf numFmtId="%d" applyNumberFormat="1"/>' % i for i, _ in formats]
    numfmts = ''.join('<numFmt numFmtId="%d" formatCode="%s"/>' % (i, escape(c, {'"': '&quot;'}))
                      for i, c in formats if c is not None)
    styles = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
              '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
              '<numFmts count="%d">%s</numFmts>'
              '<fonts count="1"><font/></fonts><fills count="1"><fill/></fills>'
              '<borders count="1"><border/></borders>'
              '<cellStyleXfs count="1"><xf/></cellStyleXfs>'
              '<cellXfs count="%d">%s</cellXfs></styleSheet>'
              % (len(CUSTOM), numfmts, len(xfs), ''.join(xfs)))

    shared = []
    def sst(text):
        shared.append(text)
        return len(shared) - 1

    rows = []
    r = 0
    for v in NUMBERS:
        r += 1
        cells = ['<c r="A%d"><v>%s</v></c>' % (r, v)]
        for k in range(len(formats)):
            cells.append('<c r="%s%d" s="%d"><v>%s</v></c>' % (col(k + 2), r, k + 1, v))
        rows.append('<row r="%d">%s</row>' % (r, ''.join(cells)))
    for s in STRINGS:
        r += 1
        t = escape(s)
        sp = ' xml:space="preserve"'
        cells = ['<c r="A%d" t="s"><v>%d</v></c>' % (r, sst(s)),
                 '<c r="B%d" t="inlineStr"><is><t%s>%s</t></is></c>' % (r, sp, t),
                 '<c r="C%d" t="str"><f>"x"</f><v>%s</v></c>' % (r, t),
                 '<c r="D%d" t="s" s="%d"><v>%d</v></c>' % (r, BUILTIN.index(4) + 1, sst(s)),
                 '<c r="E%d" t="inlineStr"><is><r><t%s>%s</t></r><r><t>x</t></r></is></c>' % (r, sp, t),
                 '<c r="F%d" t="s" s="%d"><v>%d</v></c>' % (r, len(BUILTIN) + CUSTOM.index('@') + 1, sst(s))]
        rows.append('<row r="%d">%s</row>' % (r, ''.join(cells)))
    odd = ['<c r="A{r}" t="b"><v>1</v></c>', '<c r="B{r}" t="b"><v>0</v></c>',
           '<c r="C{r}" t="e"><v>#N/A</v></c>', '<c r="D{r}" t="e"><v>#VALUE!</v></c>',
           '<c r="E{r}"><f>1+1</f></c>', '<c r="F{r}"><v> 12 </v></c>',
           '<c r="G{r}" t="n"><v>1.5E+3</v></c>', '<c r="H{r}" t="d"><v>2024-03-05T00:00:00</v></c>',
           '<c r="I{r}" t="str"><v>1E+15</v></c>', '<c r="J{r}" t="b" s="2"><v>1</v></c>',
           '<c r="K{r}" t="str"><f>A1</f><v>12.50</v></c>', '<c r="L{r}"><v>+5</v></c>',
           '<c r="M{r}"><v>.5</v></c>', '<c r="N{r}"><v>1e+2</v></c>',
           '<c r="O{r}" t="inlineStr"><is><t>p</t><r><t>q</t></r></is></c>',
           '<c r="P{r}" t="e" s="2"><v>#DIV/0!</v></c>',
           '<c r="Q{r}" t="inlineStr"><f>"abc"</f><v>abc</v></c>',
           '<c r="R{r}" t="inlineStr"><v> 7 </v></c>',
           '<c r="S{r}" t="d"><v>2024-03-05T10:30:00Z</v></c>',
           '<c r="T{r}" t="d" s="%d"><v>2024-03-05T10:30:00</v></c>' % (BUILTIN.index(4) + 1),
           '<c r="U{r}" t="d"><v>2024-03-05</v></c>',
           '<c r="V{r}" t="inlineStr"><is><t xml:space="preserve"> 250 </t></is></c>']
    r += 1
    rows.append('<row r="%d">%s</row>' % (r, ''.join(c.format(r=r) for c in odd)))

    sheet = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
             '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
             '<sheetData>%s</sheetData></worksheet>' % ''.join(rows))
    # A second worksheet whose dimension says A1:B2 while cells lie past it, below and to the
    # right, as some libraries write it: the library shows every cell at its place.
    beyond_rows = ['<row r="1"><c r="A1"><v>1</v></c><c r="B1" t="s"><v>%d</v></c>'
                   '<c r="C1"><v>3</v></c></row>' % sst('two'),
                   '<row r="2"><c r="B2" t="inlineStr"><is><t>x</t></is></c>'
                   '<c r="E2" s="%d"><v>1234.5</v></c></row>' % (BUILTIN.index(4) + 1),
                   '<row r="5"><c r="A5"><v>5</v></c><c r="D5" t="inlineStr"><is><t>1,2</t></is></c></row>',
                   '<row r="9"><c r="B9" t="b"><v>1</v></c></row>']
    beyond = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
              '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
              '<dimension ref="A1:B2"/><sheetData>%s</sheetData></worksheet>' % ''.join(beyond_rows))
    sst_xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
               '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" '
               'uniqueCount="%d">%s</sst>'
               % (len(shared), len(shared),
                  ''.join('<si><t xml:space="preserve">%s</t></si>' % escape(s) for s in shared)))
    ct = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
          '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
          '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
          '<Default Extension="xml" ContentType="application/xml"/>'
          '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
          '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
          '<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
          '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
          '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
          '</Types>')
    rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>')
    wb = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
          '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
          'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
          '<sheets><sheet name="edge" sheetId="1" r:id="rId1"/>'
          '<sheet name="beyond" sheetId="2" r:id="rId4"/></sheets></workbook>')
    wbrels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
              '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
              '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
              '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>'
              '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
              '<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>'
              '</Relationships>')
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in [('[Content_Types].xml', ct), ('_rels/.rels', rels), ('xl/workbook.xml', wb),
                           ('xl/_rels/workbook.xml.rels', wbrels), ('xl/styles.xml', styles),
                           ('xl/worksheets/sheet1.xml', sheet), ('xl/worksheets/sheet2.xml', beyond),
                           ('xl/sharedStrings.xml', sst_xml)]:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data.encode('utf-8'))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'edge_cells.xlsx')
