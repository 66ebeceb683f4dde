# Screenshots of the game's start-up, for the window checks (sourced; the
# caller defines screenshot WINDOW FILE, $here, the folder of the checks,
# and $goldens, the data set's golden pictures, beside the game's own in
# ../game).
#
# record_start_up WINDOW PREFIX CURSOR_X CURSOR_Y [SECONDS]
#   A screenshot every quarter second, each kept only when no shot kept
#   before shows the same picture (the loading screen's animation loops),
#   until the menu screen has stood for two seconds after something else
#   showed: its background, lights and main menu as the game's golden
#   "menu" shows them (picture-checks menu), the animated cursor standing
#   where the pointer rests over the window, else in its middle (CURSOR_X,
#   CURSOR_Y say where; the check allows for it anywhere). Gives up
#   after SECONDS (default 240): a first start builds every cache, which
#   takes long in a sanitized build. Sets
#     start_up_shots  the kept shots in order;
#     still_shots     those seen at least twice in a row: the pictures that
#                     stood (the title), not the frames of a fade (unless
#                     the machine was too slow to see one twice);
#     reached_menu    "yes" when the menu screen came.
#   Calls on_start_up_shot after each screenshot when the caller defines it.
record_start_up() {
    local window=$1 prefix=$2 cursor_x=$3 cursor_y=$4 limit=${5:-240}
    local deadline=$((SECONDS + limit)) shown=no menu_run=0 last_sum= count=0 shot sum
    local -A kept_by_sum=() menu_by_sum=() still_by_sum=()
    start_up_shots=()
    still_shots=()
    reached_menu=no
    while [ "$SECONDS" -lt "$deadline" ]; do
        count=$((count + 1))
        shot="$prefix$(printf %04d "$count").ppm"
        screenshot "$window" "$shot"
        if declare -F on_start_up_shot >/dev/null; then on_start_up_shot; fi
        if [ -f "$shot" ]; then
            sum=$(md5sum <"$shot" | cut -d' ' -f1)
            if [ -n "${kept_by_sum[$sum]:-}" ]; then
                rm -f "$shot"
                if [ "$sum" = "$last_sum" ] && [ -z "${still_by_sum[$sum]:-}" ]; then
                    still_by_sum[$sum]=1
                    still_shots+=("${kept_by_sum[$sum]}")
                fi
            else
                kept_by_sum[$sum]=$shot
                start_up_shots+=("$shot")
                menu_by_sum[$sum]=$(shows_menu "$shot" && echo yes || echo no)
            fi
            last_sum=$sum
            if [ "${menu_by_sum[$sum]}" = yes ]; then
                [ "$shown" = yes ] && menu_run=$((menu_run + 1))
            else
                shown=yes
                menu_run=0
            fi
            if [ "$menu_run" -ge 8 ]; then
                reached_menu=yes
                return
            fi
        fi
        sleep 0.25
    done
}

# Whether the screenshot shows the game's menu screen, in the window or
# scaled in full screen. The golden is compared as a PPM made once beside
# the shot: decoding the PNG for every shot would miss the logo and title.
shows_menu() {
    local golden
    golden="$(dirname "$1")/menu-golden.ppm"
    [ -f "$golden" ] || convert "$goldens/../game/menu.png" -depth 8 "ppm:$golden"
    "$here/picture-checks" menu "$golden" "$1" >/dev/null 2>&1
}

# The first of the shots that matches the golden, or "none".
first_match_of() {
    local golden=$1
    shift
    [ "$#" -gt 0 ] || { echo none; return; }
    "$here/picture-matches" "$goldens/$golden" "$@" | sed -n 's/^first match: //p' | grep . \
        || echo none
}

# The shots after the given one (by name, which counts up).
shots_after() {
    local after=$1 shot
    shift
    for shot in "$@"; do
        if [[ "$shot" > "$after" ]]; then echo "$shot"; fi
    done
}
