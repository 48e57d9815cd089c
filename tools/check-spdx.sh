#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Lists every source file without the licence line "SPDX-License-Identifier: GPL-3.0-or-later" in its
# first five lines, and fails if there is one:
#   tools/check-spdx.sh [FILE...]
# Without files: the C++ sources and headers, CMake files and shell scripts that git tracks.
set -euo pipefail
cd "$(dirname "$0")/.."

if (($#)); then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' '*.sh' \
        dev.sh .ci/run)
fi
missing=()
for file in "${files[@]}"; do
    first=$(head -n 5 -- "$file")
    grep -q 'SPDX-License-Identifier: GPL-3\.0-or-later' <<<"$first" || missing+=("$file")
done
if ((${#missing[@]})); then
    echo "Without the line SPDX-License-Identifier: GPL-3.0-or-later in its first lines (${#missing[@]}):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
echo "Every one of the ${#files[@]} source files has its licence line."
