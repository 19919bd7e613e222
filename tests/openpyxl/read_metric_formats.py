"""Reads the three workbooks that tests/scenarios/reports_metric_formats.scn saves in a metric
project with openpyxl: each value keeps its number, and shows the decimals its metric window
shows (the project's "0.0000" for lengths, elevations, areas, C x A, times and discharges, the
hydraulic results' "0.000", the USDA stone size's "0.000"), the bed material's D50 range as text."""
import sys

import openpyxl

# workbook -> [(row, column, number format, value)]
EXPECTED = {
    "ld229.xlsx": [
        (12, 6, "0.0000", 0.3), (12, 13, "0.0000", None), (12, 14, "0.0000", 760), (12, 16, "0.0000", 40),
        (12, 17, "0.00000", None), (12, 21, "0.000", None), (12, 28, "0.000", 0.45), (12, 29, "0.0000", 5.45),
    ],
    "pipe.xlsx": [
        (12, 3, "0.0000", 40), (13, 3, "0.0000", 760), (15, 3, "0.00000", None), (26, 3, "0.0000", 0.3),
        (32, 8, "0.0000", None), (36, 3, "0.000", None), (29, 3, "0.0000", 0),
    ],
    "outlet.xlsx": [
        (7, 5, "0.0000", 0.12), (21, 9, "0.0000", 0.5), (24, 9, "0.000", None), (22, 9, "0.0", None),
        (9, 9, None, "0.25 - 0.125"),
    ],
}


def main(folder):
    failures = []
    for name, cells in EXPECTED.items():
        sheet = openpyxl.load_workbook(f"{folder}/{name}").worksheets[0]
        for row, col, fmt, value in cells:
            cell = sheet.cell(row=row, column=col)
            if fmt is not None and cell.number_format != fmt:
                failures.append(f"{name} ({row}, {col}): number format {cell.number_format!r}, want {fmt!r}")
            if isinstance(value, str):
                if cell.value != value or cell.data_type != "s":
                    failures.append(f"{name} ({row}, {col}): {cell.value!r}, want the text {value!r}")
            elif value is not None and not (isinstance(cell.value, (int, float)) and abs(cell.value - value) < 1e-9):
                failures.append(f"{name} ({row}, {col}): {cell.value!r}, want the number {value}")
            elif value is None and not isinstance(cell.value, (int, float)):
                failures.append(f"{name} ({row}, {col}): {cell.value!r} is no number")
    for f in failures:
        print(f)
    print(f"{len(EXPECTED)} workbooks read, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
