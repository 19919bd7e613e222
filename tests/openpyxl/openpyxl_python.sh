# Sourced by the openpyxl tests: sets $python to a Python that has openpyxl, or exits 77
# (skipped) when there is none.
python=""
for candidate in /usr/bin/python3 python3; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -c 'import openpyxl' >/dev/null 2>&1; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "no Python with openpyxl: skipped"
  exit 77
fi
