#!/usr/bin/env bash
# Has openpyxl read the report templates of the program folder (check_templates.py). Exit 77
# (skipped) when no Python with openpyxl is found.
# usage: check_templates.sh PROGRAM_DIR
set -u
. "$(dirname "$0")/openpyxl_python.sh"
"$python" "$(dirname "$0")/check_templates.py" "$1"
