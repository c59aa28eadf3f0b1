#!/usr/bin/env bash
# Brings i18n/zozid32_en.ts up to date with the texts of the sources: new
# texts come in unfinished, texts no longer used go. The program is written
# in Japanese; the .ts file holds the English of each text.
# Usage: tools/update_translations.sh
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate)
"$lupdate" -silent -no-obsolete -locations none -source-language ja -target-language en \
    -I . app core ui -ts i18n/zozid32_en.ts
