#!/usr/bin/env bash
# The command line's answers follow the language the windows would speak:
# English for an English or German locale, Japanese for C, POSIX, none and
# Japanese, byte for byte as before; the settings file's choice wins; an
# argument goes out byte for byte in either. Usage: command_line_language.sh GAME
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
fail() { echo "FAIL: $*" >&2; exit 1; }
ja_usage='使い方: zozid32 [-h | --help | -v | --version]
ペントミノのパズル。設定と完成形は現在のフォルダに置きます。
  -h, --help     この使い方を表示して終了します
  -v, --version  版を表示して終了します'
en_usage='Usage: zozid32 [-h | --help | -v | --version]
A pentomino puzzle. It keeps its settings and completed shapes in the current folder.
  -h, --help     show this usage and exit
  -v, --version  show the version and exit'
run() { env -i PATH="$PATH" "$@"; }

# says WANT ARGS...: the game's standard output (its standard error after it)
# under the variables and arguments given, as WANT.
says() {
    local want=$1 got
    shift
    got=$(run "$@" 2>&1) || true
    [ "$got" = "$want" ] || fail "$* said:
$got"
}
for locale in C POSIX C.UTF-8 ja_JP.UTF-8 ""; do
    says "$ja_usage" LANG="$locale" "$game" --help
done
says "$ja_usage" "$game" --help
for locale in en_US.UTF-8 de_DE.UTF-8; do
    says "$en_usage" LANG="$locale" "$game" --help
done
says "$ja_usage" LANG=en_US.UTF-8 LC_ALL=C "$game" --help # LC_ALL=C beats LANG

# A refused argument: status 2, the argument's bytes as given.
set +e
out=$(run LANG=en_US.UTF-8 "$game" $'bad\xff%2arg' 2>&1 >/dev/null); status=$?
set -e
[ $status -eq 2 ] || fail "status $status"
[ "$(printf '%s\n' "$out" | head -n1)" = $'zozid32: unknown argument: bad\xff%2arg' ] || fail "English refusal: $out"
set +e
out=$(run LANG=C "$game" --nope 2>&1 >/dev/null)
set -e
[ "$(printf '%s\n' "$out" | head -n1)" = 'zozid32: 使えない引数です: --nope' ] || fail "Japanese refusal: $out"

# Without a display: one line in the chosen language.
set +e
out=$(run LANG=en_US.UTF-8 "$game" 2>&1); status=$?
set -e
[ $status -eq 1 ] || fail "no display: status $status"
[ "$out" = 'zozid32: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).' ] ||
    fail "no display: $out"

# The player's choice in the settings file beats the desktop.
printf '[Option]\r\nLanguage=ja\r\n' > ZOZID32.INI
says "$ja_usage" LANG=en_US.UTF-8 "$game" --help # Language=ja in the settings
printf '[Option]\r\nLanguage=en\r\n' > ZOZID32.INI
[ "$(run LANG=C "$game" -v)" = "zozid32 (Quinta Board) $(run LANG=C "$game" -v | sed 's/.* //')" ] ||
    fail "Language=en in the settings: $(run LANG=C "$game" -v)"
echo "command line languages: ok"
