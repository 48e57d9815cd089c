#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The tests' isolation from the user's own files, as a CTest fixture around every test:
#   userconfig.sh before SNAPSHOT HOMES NAME...  makes an empty home for each test below HOMES and
#                                                 records the user's configuration folder in SNAPSHOT
#   userconfig.sh after SNAPSHOT                  fails, listing what changed, if what Tramello or Qt
#                                                 keep in the folder is not as it was recorded
# The folder is $XDG_CONFIG_HOME or ~/.config of the environment CTest runs in.
set -euo pipefail

config=${XDG_CONFIG_HOME:-$HOME/.config}

# One line per entry: path, type, size and modification time in nanoseconds.
listing() {
    if [ -d "$config" ]; then
        find "$config" -mindepth 1 -printf '%P\t%y\t%s\t%T@\n' | LC_ALL=C sort
    else
        echo "(no $config)"
    fi
}

case "${1:-}" in
before)
    snapshot=$2 homes=$3
    shift 3
    # Only a folder of the build tree is emptied.
    case "$homes" in
    */test-homes) rm -rf -- "$homes" ;;
    *) echo "userconfig.sh: refusing to empty $homes" >&2; exit 2 ;;
    esac
    for name in "$@"; do
        home=$homes/$name
        mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache" "$home/runtime"
        # Qt takes a runtime folder only when nobody else may enter it.
        chmod 700 "$home/runtime"
    done
    listing > "$snapshot"
    ;;
after)
    snapshot=$2
    if differences=$(listing | diff "$snapshot" -); then
        echo "$config is as it was before the tests."
        exit 0
    fi
    # What Tramello and Qt (file dialogs) keep there fails the check; other programs of a desktop write
    # there all the time, so a change of theirs is only shown.
    # The path is the first tab-separated field of a line.
    qt_or_ours=$'^[<>] [^\t]*(tramello|qtproject|trolltech)'
    ours=$(grep -iE "$qt_or_ours" <<<"$differences" || true)
    others=$(grep -E '^[<>] ' <<<"$differences" | grep -viE "$qt_or_ours" || true)
    if [ -n "$others" ]; then
        echo "Changed in $config during the tests, by files that are not Tramello's or Qt's (< before, > after):"
        echo "$others"
    fi
    if [ -n "$ours" ]; then
        echo "The tests changed Tramello's or Qt's files in $config (< before, > after):" >&2
        echo "$ours" >&2
        exit 1
    fi
    ;;
*)
    sed -n '4,9p' "$0" >&2
    exit 2
    ;;
esac
