#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Compares the readings of two builds of tramello-cli on the same names, one name a line:
#   tools/parser-diff.sh OLD_CLI NEW_CLI [NAMES_FILE...]
# (standard input without files). Prints every name whose reading differs, with the fields that
# changed, and a count at the end; the exit status is 0 either way. For example, against the
# parser of an older commit built in a worktree of its own:
#   git worktree add /tmp/old COMMIT && cmake -S /tmp/old -B /tmp/old/build -G Ninja &&
#   cmake --build /tmp/old/build --target tramello-cli &&
#   tools/parser-diff.sh /tmp/old/build/cli/tramello-cli build/cli/tramello-cli bench/data/release-names.txt
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_CLI NEW_CLI [NAMES_FILE...]" >&2; exit 2; }
old=$1 new=$2
shift 2
names=$(mktemp) oldout=$(mktemp) newout=$(mktemp)
trap 'rm -f "$names" "$oldout" "$newout"' EXIT
cat "$@" | grep -av '^$' > "$names" || true
"$old" parse < "$names" > "$oldout"
"$new" parse < "$names" > "$newout"
# One JSON object a line, keys in a fixed order: compare key by key.
paste -d '\n' "$oldout" "$newout" | awk '
function fields(line, out,   n, i, rest, key, value, depth, c, inString, escaped, start) {
    # Splits {"k": v, ...} into out[k] = v for the flat objects tramello-cli prints.
    delete out
    rest = substr(line, 2, length(line) - 2)
    n = 0; i = 1; depth = 0; inString = 0; escaped = 0; start = 1
    for (i = 1; i <= length(rest) + 1; i++) {
        c = (i <= length(rest)) ? substr(rest, i, 1) : ","
        if (inString) {
            if (escaped) escaped = 0
            else if (c == "\\") escaped = 1
            else if (c == "\"") inString = 0
            continue
        }
        if (c == "\"") inString = 1
        else if (c == "[" || c == "{") depth++
        else if (c == "]" || c == "}") depth--
        else if (c == "," && depth == 0) {
            item = substr(rest, start, i - start)
            colon = index(item, "\":")
            key = substr(item, 2, colon - 2)
            out[key] = substr(item, colon + 2)
            order[++n] = key
            start = i + 1
        }
    }
    return n
}
NR % 2 == 1 { oldLine = $0; next }
{
    if ($0 == oldLine) next
    n = fields(oldLine, a)
    for (k in a) before[k] = a[k]
    fields($0, b)
    changes = ""
    for (i = 2; i <= n; i++) {
        key = order[i]
        if (before[key] != b[key]) changes = changes sprintf("\n    %s: %s -> %s", key, before[key], b[key])
    }
    print "name: " b["name"] changes
    differing++
}
END { printf "%d of %d names read differently\n", differing, NR / 2 }
'
