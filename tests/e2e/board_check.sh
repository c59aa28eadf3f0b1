# Sourced by the end-to-end scripts. check_finished_board SHOT: the board of
# the finished 10x6 game on a screenshot, three probes in every cell against
# the piece colours. Uses the caller's fail() and ox, oy (the client's
# top-left corner on the screen). FINISHED_COLUMNS: that game's board, one
# string of piece letters per column, top to bottom.
FINISHED_COLUMNS=(LLXVVV LXXXNV LYXFNV LYFFNN YYWFFN TYWWUU TTTWWU TPPZUU PPPZZZ IIIIIZ)

check_finished_board() {
    local shot=$1 c r letter p dx dy x y got
    local -A colour=([N]=000080 [Y]=008080 [V]=C000C0 [L]=0000FF [U]=FF8000 [W]=00FF00
                     [F]=C00000 [Z]=00FFFF [T]=008000 [P]=FF00FF [I]=808080 [X]=FF0000)
    convert "$shot" -crop 250x150+$((ox + 30))+$((oy + 30)) +repage txt:- > board.txt
    for c in $(seq 0 9); do
        for r in $(seq 0 5); do
            letter=${FINISHED_COLUMNS[$c]:$r:1}
            for p in "3 3" "12 12" "22 22"; do
                read -r dx dy <<< "$p"
                x=$((25 * c + 1 + dx)); y=$((25 * r + 1 + dy))
                got=$(grep -m1 "^$x,$y:" board.txt | grep -o '#[0-9A-F]\{6\}' | head -1)
                [ "$got" = "#${colour[$letter]}" ] ||
                    fail "cell $c,$r ($letter) shows $got at $x,$y, not #${colour[$letter]}"
            done
        done
    done
}
