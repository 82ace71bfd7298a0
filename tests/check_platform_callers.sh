#!/bin/sh
# Only QtPlatform (src/ui/qt_platform*) may open message boxes, file, font or print dialogs,
# touch the clipboard or print: every other path goes through the Platform port, so tests
# can answer it. Fails listing each other caller.
src=${1:?usage: check_platform_callers.sh SRC_DIR}
pattern='QMessageBox|QFileDialog|QFontDialog|QClipboard|clipboard\(\)|QPrinter|QPrintDialog|QPrintPreviewDialog'
found=$(grep -rnE "$pattern" "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/ui/qt_platform")
if [ -n "$found" ]; then
  echo "platform services used outside QtPlatform:" >&2
  echo "$found" >&2
  exit 1
fi
echo "only QtPlatform calls the platform services"
