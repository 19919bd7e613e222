"""Reads the four report templates of the program folder with openpyxl, as a reviewer reads the
printed forms:
- every heading prints whole: a word of a wrapped label fits its cell's width, no line of it
  breaks inside a parenthesised term, and its lines fit the row's height;
- every cell the program writes a number into shows the decimals the windows show for that
  value (the cell's, or for rows of the program's own, the column's number format);
- no written cell has moved: the label or the column number beside it is still there.
Text widths are estimated from the metrics of the sans-serif font of the templates, at every
scale from 10 % narrower to 10 % wider, so that the verdict holds for any spreadsheet program.

usage: check_templates.py PROGRAM_DIR"""
import sys

import openpyxl
from openpyxl.utils import get_column_letter

# Advance widths of the templates' sans-serif font (Arial and its metric twins), per 1000 em.
REGULAR = dict(zip(
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
    [278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278] + [556] * 10 +
    [278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556,
     833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
     333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556, 556, 333,
     500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584]))
BOLD = dict(zip(
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
    [278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278] + [556] * 10 +
    [333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611,
     833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
     333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611, 611, 611, 389,
     556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584]))
OTHER = 600         # a character outside the table (², ≥, ·)
PX_PER_CHAR = 7     # a column width of one character is one digit of the 10-point font, 7 px
PADDING_PX = 5      # what a column adds to its characters, and what a cell keeps free of text
SCALES = [0.9 + 0.01 * k for k in range(21)]


def text_px(text, size, bold, scale):
    widths = BOLD if bold else REGULAR
    em = sum(widths.get(ch, OTHER) for ch in text)
    return em / 1000 * size * 96 / 72 * scale


def column_px(sheet, col):
    width = sheet.column_dimensions[get_column_letter(col)].width or 8.43
    return width * PX_PER_CHAR + PADDING_PX


def merged_range(sheet, cell):
    for r in sheet.merged_cells.ranges:
        if r.min_row == cell.row and r.min_col == cell.column:
            return r.min_row, r.min_col, r.max_row, r.max_col
    return cell.row, cell.column, cell.row, cell.column


def row_points(sheet, row):
    return sheet.row_dimensions[row].height or 12.75


def wrap(text, size, bold, room, scale):
    """The lines a wrapped cell shows, and the words too wide for a line of their own."""
    lines, too_wide = [], []
    for part in text.split("\n"):
        line = ""
        for word in part.split(" "):
            if text_px(word, size, bold, scale) > room:
                too_wide.append(word)
            trial = word if not line else line + " " + word
            if line and text_px(trial, size, bold, scale) > room:
                lines.append(line)
                line = word
            else:
                line = trial
        lines.append(line)
    return lines, too_wide


def heading_failures(name, sheet):
    failures = []
    for row in sheet.iter_rows():
        for cell in row:
            if not isinstance(cell.value, str) or cell.value.startswith("="):
                continue
            r0, c0, r1, c1 = merged_range(sheet, cell)
            room = sum(column_px(sheet, c) for c in range(c0, c1 + 1)) - PADDING_PX
            size, bold = cell.font.sz or 10, bool(cell.font.b)
            where = f"{name} {cell.coordinate} {cell.value!r}"
            if not cell.alignment.wrap_text:
                # A label on one line: a merged one must fit its range, where nothing shows beside it.
                if (c1 > c0 or "\n" in cell.value) and text_px(cell.value, size, bold, 1.1) > room:
                    failures.append(f"{where}: wider than its cells")
                continue
            for scale in SCALES:
                lines, too_wide = wrap(cell.value, size, bold, room, scale)
                for word in too_wide:
                    failures.append(f"{where}: '{word}' is wider than its cell and breaks inside")
                depth = 0
                for line in lines[:-1]:
                    depth += line.count("(") - line.count(")")
                    if depth > 0:
                        failures.append(f"{where}: a line break inside a term in parentheses after '{line}'")
                height = sum(row_points(sheet, r) for r in range(r0, r1 + 1))
                if len(lines) * size * 1.2 > height:
                    failures.append(f"{where}: {len(lines)} lines need more than its {height} points")
    return sorted(set(failures))


# The windows' patterns. NF is the project's number pattern in English units, the pattern of
# the lengths, elevations, areas, C x A, times, intensities and discharges in the pipe design
# window ("0.0000" in a metric project, which the program gives those cells itself).
NF = "0.000"
WHOLE = "0"      # sizes in inches or millimetres, barrels, storm years: whole numbers
RESULT = "0.000" # the pipe design window's hydraulic results
TEXT = None      # a cell the program writes a text into: no number format asked

# Form LD229: the column number above each column of pipe rows (row 11), its format and the
# integer digits of its widest value (a metric project's values have one more decimal and, in
# metres, one digit less).
LD229_COLUMNS = {
    1: (TEXT, 0), 2: (TEXT, 0), 3: (TEXT, 0), 4: (TEXT, 0), 5: (TEXT, 0), 6: (NF, 2), 7: (NF, 1),
    8: (NF, 2), 9: (NF, 2), 10: (NF, 3), 11: (NF, 2), 12: (NF, 3), 13: (NF, 3), 14: (NF, 4), 15: (NF, 4),
    16: (NF, 4), 17: ("0.00000", 1), 18: (WHOLE, 3), 19: (TEXT, 0), 20: (WHOLE, 1), 21: (RESULT, 3),
    22: ("0.0000", 1), 23: (RESULT, 2), 24: (RESULT, 3), 25: (RESULT, 2), 26: (RESULT, 2),
    27: (RESULT, 2), 28: (NF, 2), 29: (NF, 3), 30: (TEXT, 0),
}
# Form LD347: the column number above each column (row 10), its format and widest value.
LD347_COLUMNS = {
    1: (TEXT, 0), 2: (TEXT, 0), 3: ("0.00", 4), 4: ("0.00", 2), 5: ("0.00", 4), 6: (WHOLE, 3),
    7: ("0.00", 3), 8: ("0.00", 4), 9: ("0.00000", 1), 10: ("0.000", 2), 11: ("0.00", 2),
    12: ("0.000", 2), 13: ("0.00", 2), 14: ("0.000", 2), 15: ("0.000", 2), 16: ("0.0", 3),
    17: ("0.000", 1), 18: ("0.000", 2), 19: ("0.000", 2), 20: ("0.00", 3), 21: ("0.000", 2),
    22: (TEXT, 0), 23: ("0.000", 2), 24: ("0.000", 2), 25: ("0.00", 4), 26: ("0.00", 4), 27: (TEXT, 0),
}

# Cells of a template: (cell, format, the cell holding its label, the label).
LD229_CELLS = [
    ("C4", WHOLE, "A4", "Design Storm (yr):"), ("M1", TEXT, "K1", "Project:"),
    ("Y1", TEXT, "W1", "Designer:"), ("M2", TEXT, "K2", "Location:"),
    ("M3", TEXT, "K3", "NOAA Station:"), ("M4", TEXT, "K4", "County:"), ("Y5", TEXT, "W5", "Units:"),
]
LD347_CELLS = [
    ("I1", TEXT, "G1", "Project:"), ("Z1", TEXT, "X1", "Designer:"),
    ("D4", WHOLE, "A4", "Design Storm Frequency (yr):"), ("Y11", "0.00", "B11", "Outfall: tailwater elevation"),
]
PIPE_CELLS = [
    ("I1", TEXT, "G1", "Units:"), ("I2", "mm/dd/yyyy", "G2", "Date:"), ("I3", TEXT, "G3", "Designer:"),
    ("C6", TEXT, "A6", "Project Name:"), ("C7", TEXT, "A7", "County:"), ("C8", TEXT, "A8", "NOAA Station:"),
    ("H7", TEXT, "G7", "State:"),
    ("C11", TEXT, "A11", "Pipe Number:"), ("C12", NF, "A12", "Length:"), ("C13", NF, "A13", "Invert Elev. In:"),
    ("C14", NF, "A14", "Invert Elev. Out:"), ("C15", "0.00000", "A15", "Slope:"),
    ("F12", TEXT, "D12", "Shape:"), ("F13", WHOLE, "D13", "Diameter:"), ("F14", WHOLE, "D14", "Span:"),
    ("F15", WHOLE, "D15", "Rise:"), ("I12", TEXT, "G12", "Material:"), ("I13", "0.000", "G13", "Manning's n:"),
    ("I14", WHOLE, "G14", "No. of Barrels:"),
    ("D20", TEXT, "D19", "Number"), ("E20", TEXT, "E19", "Station"), ("F20", NF, "F19", "Offset"),
    ("G20", TEXT, "G19", "Offset Side"), ("H20", NF, "H19", "Top Elev."), ("I20", TEXT, "I19", "Inlet Shaping"),
    ("D21", TEXT, "A21", "Downstream (Node Out)"), ("E21", TEXT, "E19", "Station"), ("F21", NF, "F19", "Offset"),
    ("G21", TEXT, "G19", "Offset Side"), ("H21", NF, "H19", "Top Elev."),
    ("I25", WHOLE, "F25", "Design Storm Frequency (yr):"), ("C26", NF, "A26", "Drainage Area:"),
    ("F26", NF, "D26", "C x A:"),
    ("H30", NF, "F30", "Lateral Discharge:"), ("H31", NF, "F31", "Governing Tc (min):"),
    ("H32", NF, "F32", "Design Discharge:"),
    ("C36", RESULT, "A36", "Full Flow Capacity:"), ("F36", RESULT, "D36", "Flow Depth:"),
    ("I36", RESULT, "G36", "Critical Depth:"), ("C37", RESULT, "A37", "Flow Area:"),
    ("F37", RESULT, "D37", "Velocity:"), ("I37", RESULT, "G37", "Flow Time (sec):"),
    ("C38", RESULT, "A38", "Wetted Perimeter:"), ("F38", RESULT, "D38", "Froude Number:"),
    ("C39", RESULT, "A39", "Hydraulic Radius:"), ("F39", TEXT, "D39", "Flow Type:"),
] + [(f"B{r}", TEXT, f"A{r}", str(r - 28)) for r in range(29, 33)] + [
    (f"{c}{r}", f, f"{c}28", label) for r in range(29, 33)
    for c, f, label in (("C", NF, "Accum. C x A"), ("D", NF, "Accum. Tc (min)"), ("E", RESULT, "Flow Time (sec)"))
]
OUTLET_CELLS = [
    ("C1", TEXT, "A1", "Project:"), ("J1", TEXT, "H1", "Designer:"), ("C2", TEXT, "A2", "Location:"),
    ("J3", TEXT, "H3", "Units:"),
    ("E5", TEXT, "A5", "Outfall Node:"), ("E6", WHOLE, "A6", "Outlet Pipe Diameter / Rise:"),
    ("E7", "0.00", "A7", "Design Discharge:"), ("E8", RESULT, "A8", "Outlet Flow Depth:"),
    ("E9", RESULT, "A9", "Outlet Velocity:"), ("E10", RESULT, "A10", "Outlet Froude Number:"),
    ("I5", "0.00", "F5", "2-yr Outlet Velocity:"), ("I6", "0.000", "F6", "Tailwater Depth:"),
    ("I8", TEXT, "F8", "Channel Bed Material:"), ("I9", TEXT, "F9", "D50 of Bed Material:"),
    ("I10", "0.00", "F10", "Permissible Velocity:"), ("G11", TEXT, "A11", "Outlet Protection:"),
    ("I12", "0.00", "F12", "Scour Hole Depth:"), ("E13", "0.000", "A13", "Grain Size D16:"),
    ("I13", "0.00", "F13", "Scour Hole Width:"), ("E14", "0.000", "A14", "Grain Size D84:"),
    ("I14", "0.00", "F14", "Scour Hole Length:"), ("E15", "0.0", "A15", "Plasticity Index:"),
    ("I15", "0.00", "F15", "Location of Max. Depth:"),
    ("E17", TEXT, "A17", "Lining:"), ("I17", "0.00", "F17", "Apron Length:"), ("I18", "0.00", "F18", "Apron Width:"),
    ("I19", "0.00", "F19", "Apron Thickness:"),
    ("I21", "0.00", "F21", "Discharge per Barrel:"), ("I22", "0.0", "F22", "Apron Length:"),
    ("I23", "0.0", "F23", "Apron Width:"), ("I24", "0.0", "F24", "D50 Riprap Size:"),
    ("I25", "0.0", "F25", "Apron Thickness:"),
    ("I36", "0.00", "F36", "Basin Length:"), ("I37", "0.00", "F37", "Pool Length:"),
    ("I38", "0.00", "F38", "Apron Length:"), ("I39", "0.00", "F39", "Basin Width at Exit:"),
    ("I40", "0.00", "F40", "Pool Depth:"), ("I41", "0.00", "F41", "Riprap Thickness, Apron:"),
    ("I42", "0.00", "F42", "Riprap Thickness, Basin:"), ("I43", "0.000", "F43", "D50 Stone Size:"),
    ("I44", "0.00", "F44", "Velocity at Exit:"),
    ("I55", "0.00", "F55", "Equivalent Depth:"), ("I56", "0.00", "F56", "Froude Number:"),
    ("I57", "0.00", "F57", "Ho:"), ("I58", "0.00", "F58", "HL (Energy Loss):"), ("I59", "0.00", "F59", "He:"),
    ("I60", "0.00", "F60", "dB:"), ("I61", "0.00", "F61", "VB:"),
] + [(f"I{63 + k}", "0.00", f"F{63 + k}", label + ":") for k, label in enumerate(
    ["W", "h1", "h2", "h3", "h4", "L", "L1", "L2", "W1", "W2", "t1", "t2", "t3", "t4", "t5"])] + [
    ("I81", "0.00", "F81", "Equivalent Depth:"), ("I82", "0.00", "F82", "Froude Number:"),
    ("I83", "0.00", "F83", "Basin Floor Width:"), ("I84", "0.00", "F84", "L2/h2 Ratio:"),
    ("I86", "0.00", "F86", "LB:"), ("I87", "0.00", "F87", "L1:"), ("I88", "0.00", "F88", "L2:"),
    ("I89", "0.00", "F89", "L3:"), ("I90", "0.00", "F90", "h1:"), ("I91", "0.00", "F91", "h2:"),
    ("I92", "0.00", "F92", "h3 (End Sill):"), ("I93", "0.00", "F93", "Exit Depth:"),
    ("I94", "0.00", "F94", "Exit Velocity:"),
] + [(f"A{r + 1 + (r == 16)}", TEXT, f"A{r}", title) for r, title in (
    (16, "VDOT DRAINAGE MANUAL RIPRAP APRON"), (20, "USDA ROCK OUTLET PROTECTION"), (35, "RIPRAP BASIN"),
    (54, "USBR TYPE VI IMPACT BASIN"), (80, "CONTRA COSTA BASIN"))]


def shown_format(sheet, ref):
    cell = sheet[ref]
    return cell.number_format if cell.has_style else "General"


def column_format(sheet, col):
    """The number format that cells the program adds to a column take (the templates describe
    each column on its own)."""
    return sheet.column_dimensions[get_column_letter(col)].number_format


def cell_failures(name, sheet, cells):
    failures = []
    for ref, fmt, label_ref, label in cells:
        got_label = sheet[label_ref].value
        if got_label != label:
            failures.append(f"{name} {ref}: {label_ref} holds {got_label!r}, not {label!r}: the cell has moved")
        if fmt is not None and shown_format(sheet, ref) != fmt:
            failures.append(f"{name} {ref} ({label}): number format {shown_format(sheet, ref)!r}, want {fmt!r}")
    return failures


def shown_number(fmt, digits):
    """The widest value of a column as its format shows it: 9s before and after the point."""
    decimals = len(fmt.split(".")[1]) if "." in fmt else 0
    return "9" * max(digits, 1) + ("." + "9" * decimals if decimals else "")


def column_failures(name, sheet, heading_row, columns):
    failures = []
    for col, (fmt, digits) in columns.items():
        ref = f"{get_column_letter(col)}{heading_row}"
        if sheet[ref].value != f"({col})":
            failures.append(f"{name} {ref}: holds {sheet[ref].value!r}, not '({col})': the column has moved")
        if fmt is None:
            continue
        got = column_format(sheet, col)
        if got != fmt:
            failures.append(f"{name} column ({col}): number format {got!r}, want {fmt!r}")
        # A number wider than its column shows as "###".
        widest = shown_number(fmt, digits)
        if text_px(widest, 10, False, 1.1) > column_px(sheet, col) - PADDING_PX:
            failures.append(f"{name} column ({col}): too narrow for {widest}")
    return failures


TEMPLATES = {
    "LD229.xlr": lambda s: column_failures("LD229", s, 11, LD229_COLUMNS) + cell_failures("LD229", s, LD229_CELLS),
    "LD347.xlr": lambda s: column_failures("LD347", s, 10, LD347_COLUMNS) + cell_failures("LD347", s, LD347_CELLS),
    "STORMDRAINRESULTS.xlr": lambda s: cell_failures("pipe results", s, PIPE_CELLS),
    "OUTLETPROTECTION.xlr": lambda s: cell_failures("outlet protection", s, OUTLET_CELLS),
}


def main(folder):
    failures = []
    for name, check in TEMPLATES.items():
        # openpyxl opens a workbook of any extension from an open file.
        with open(f"{folder}/{name}", "rb") as f:
            sheet = openpyxl.load_workbook(f).worksheets[0]
        failures += heading_failures(name, sheet) + check(sheet)
    for f in failures:
        print(f)
    print(f"{len(TEMPLATES)} templates read, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
