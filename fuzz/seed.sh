#!/bin/sh
# seed.sh TARGET DIR: the starting corpus of a fuzz target, from the golden files and a
# few small inputs made here.
set -eu
target=$1
dir=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dir"
case $target in
  fuzz_database)
    # Two bytes (main file size / 4), a main file of banner and one relevé, a sub file of
    # header and one chain record.
    {
      printf '\000\200'
      printf '%-248s000000\r\n' 'banner'
      printf '%-248s000001\r\n' '2024050120240502A-001'
      printf '%-504s000000\r\n' '#30$VOSK$items$'
      printf '%-504s000000\r\n' 'plant one                   1 1 1 1 1   '
    } > "$dir/one_releve"
    ;;
  fuzz_tagged)
    cp "$root/tests/data/tagged_export/expected.txt" "$dir/tagged_export" ;;
  fuzz_untagged)
    cp "$root/tests/data/untagged_export/expected.txt" "$dir/untagged_export"
    cp "$root/tests/data/untagged_old_layout/input.txt" "$dir/untagged_old_layout" ;;
  fuzz_settings)
    printf '[KEP]\r\nDataFile=/tmp/a.kpx\r\nLayer=5\r\nDomType=2\r\nC02flg=1\r\nC02str=name\r\n' \
      > "$dir/small.ini" ;;
  fuzz_name_list)
    head -c 4000 "$root/src/editor/names/builtin_names.txt" > "$dir/builtin_utf8" ;;
  fuzz_position)
    printf 'P12, 35.40305, 139.45123, 120.5, WGS84\r\n' > "$dir/wgs84" ;;
  fuzz_pasted_names)
    { printf '\001'; head -c 2000 "$root/src/editor/names/builtin_names.txt"; } > "$dir/names" ;;
esac
