#!/usr/bin/env bash
# Makes the English screenshots of the README (docs/english-*.png): the main
# window mid-game, both viewers and the help, drawn by the window tests'
# build; the collection window (docs/collection.png) and the search being
# watched (docs/watch-search.png).
# Usage: tools/screenshots.sh [build folder, default build-test]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
cmake --build "$build" --target zz_language_tests
ZZ_SCREENSHOT_DIR="$PWD/docs" QT_QPA_PLATFORM=offscreen \
    "$build/tests/zz_language_tests" --gtest_also_run_disabled_tests \
    --gtest_filter='EnglishWindows.DISABLED_Screenshots'
cmake --build "$build" --target zz_ui_tests
ZZ_SCREENSHOT_DIR="$PWD/docs" QT_QPA_PLATFORM=offscreen \
    "$build/tests/zz_ui_tests" --gtest_also_run_disabled_tests \
    --gtest_filter='CollectionTest.DISABLED_Screenshot:WatchTest.DISABLED_Screenshot'
ls -l docs/english-*.png docs/collection.png docs/watch-search.png
