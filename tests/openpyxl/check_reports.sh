#!/usr/bin/env bash
# Plays the transcript that saves one workbook of each report kind, keeps its files and has
# openpyxl read them. Exit 77 (skipped) when no Python with openpyxl is found.
# usage: check_reports.sh SCENARIO_RUNNER PROGRAM_DIR FIXTURES_DIR TRANSCRIPT READER.py
set -u
runner=$1 program=$2 fixtures=$3 transcript=$4 reader=$5

. "$(dirname "$0")/openpyxl_python.sh"

kept=$(mktemp -d)
trap 'rm -rf "$kept"' EXIT
"$runner" --program "$program" --fixtures "$fixtures" --keep "$kept" "$transcript" || exit 1
"$python" "$reader" "$kept"
