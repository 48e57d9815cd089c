#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the two Debian packages as a packager would, and fails on the first problem:
#   packaging/check-packages.sh DIR SOURCE_DIR
# DIR holds tramello_*.deb and tramello-cli_*.deb; SOURCE_DIR is the tree they were built from, which the
# binaries must not name. Needs lintian, desktop-file-utils, appstream and appstream-util.
set -euo pipefail

dir=$(cd "${1:?usage: check-packages.sh DIR SOURCE_DIR}" && pwd)
source_dir=$(cd "${2:?usage: check-packages.sh DIR SOURCE_DIR}" && pwd)

fail() {
    echo "check-packages: $*" >&2
    exit 1
}

only() {
    local matches=("$dir"/$1)
    ((${#matches[@]} == 1)) && [ -f "${matches[0]}" ] || fail "expected one $1 in $dir, found: ${matches[*]}"
    echo "${matches[0]}"
}
gui_deb=$(only 'tramello_*.deb')
cli_deb=$(only 'tramello-cli_*.deb')
version=$(dpkg-deb -f "$gui_deb" Version)
[ "$(dpkg-deb -f "$cli_deb" Version)" = "$version" ] || fail "the two packages have different versions"

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
dpkg-deb -x "$gui_deb" "$work/gui"
dpkg-deb -x "$cli_deb" "$work/cli"

echo "== lintian"
# Overrides shipped in the packages (Italian words, no bug to close) are documented there. Hardening tags
# are information only for lintian, but a missing hardening flag is a fault here.
lintian --fail-on error,warning --display-info --pedantic "$gui_deb" "$cli_deb" | tee "$work/lintian.txt"
! grep -E '^[EWIP]: .*hardening-' "$work/lintian.txt" || fail "lintian reports a missing hardening flag"
# An override that matches nothing any more hides nothing: it goes, so that it cannot hide a new problem.
! grep -E '^[EWIP]: .*(unused|mismatched)-override' "$work/lintian.txt" ||
    fail "remove the override that lintian no longer needs from packaging/debian/*.lintian-overrides"

echo "== desktop entry and AppStream metadata"
desktop=$work/gui/usr/share/applications/io.github.tramello.Tramello.desktop
metainfo=$work/gui/usr/share/metainfo/io.github.tramello.Tramello.metainfo.xml
[ -f "$work/gui/usr/share/icons/hicolor/scalable/apps/io.github.tramello.Tramello.svg" ] || fail "no icon"
# desktop-file-validate succeeds on hints too: any output is a failure.
hints=$(desktop-file-validate "$desktop" 2>&1) || fail "$hints"
[ -z "$hints" ] || fail "$hints"
! grep -q '^MimeType=.*inode/directory' "$desktop" || fail "the desktop entry claims folders"
# Without network: the screenshots and URLs are not fetched.
appstreamcli validate --pedantic --no-net "$metainfo"
appstream-util validate --nonet "$metainfo"

echo "== what each package holds"
for package in gui cli; do
    name=$([ $package = gui ] && echo tramello || echo tramello-cli)
    for file in copyright changelog.Debian.gz; do
        [ -f "$work/$package/usr/share/doc/$name/$file" ] || fail "$name has no /usr/share/doc/$name/$file"
    done
done
[ -x "$work/cli/usr/bin/tramello-cli" ] && [ ! -e "$work/cli/usr/bin/tramello" ] || fail "tramello-cli holds the wrong programs"
[ -x "$work/gui/usr/bin/tramello" ] && [ ! -e "$work/gui/usr/bin/tramello-cli" ] || fail "tramello holds the wrong programs"
shared=$(comm -12 <(cd "$work/gui" && find . -type f | sort) <(cd "$work/cli" && find . -type f -not -path './usr/share/doc/*' | sort))
[ -z "$shared" ] || fail "files in both packages: $shared"
depends=$(dpkg-deb -f "$gui_deb" Depends)
grep -qF "tramello-cli (= $version)" <<<"$depends" || fail "tramello does not depend on tramello-cli $version"
for deb in "$gui_deb" "$cli_deb"; do
    recommends=$(dpkg-deb -f "$deb" Recommends)
    grep -qw ffmpeg <<<"$recommends" || fail "$(basename "$deb") does not recommend ffmpeg"
done

echo "== tramello-cli without any graphical library"
gui_libraries='libQt6(Gui|Widgets|Svg|Network|DBus|OpenGL|XcbQpa)|libX11|libxcb|libwayland|libGL|libEGL|libdbus-1'
gui_packages='^(libqt6(gui|widgets|svg|network|dbus|opengl|xcbqpa)6.*|qt6-qpa-plugins|libx11-6|libxcb1|libwayland-.*|libegl1|libgl1|libglx0|libopengl0|libdbus-1-3)$'
linked=$(ldd "$work/cli/usr/bin/tramello-cli")
! grep -E "$gui_libraries" <<<"$linked" || fail "tramello-cli links a graphical library"
# Everything installing tramello-cli pulls in, followed through the installed packages' own Depends.
declare -A seen=()
queue=()
read_depends() {
    tr ',|' '\n\n' <<<"$1" | sed -e 's/(.*)//' -e 's/:any//' -e 's/[[:space:]]//g' | sed '/^$/d'
}
mapfile -t queue < <(read_depends "$(dpkg-deb -f "$cli_deb" Depends),$(dpkg-deb -f "$cli_deb" Pre-Depends)")
unresolved=()
while ((${#queue[@]})); do
    package=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$package]:-}" ] && continue
    seen[$package]=1
    if ! fields=$(dpkg-query -W -f='${Depends},${Pre-Depends}\n' "$package" 2>/dev/null); then
        unresolved+=("$package")
        continue
    fi
    mapfile -t -O "${#queue[@]}" queue < <(read_depends "$fields")
done
pulled=$(printf '%s\n' "${!seen[@]}" | sort)
! grep -E "$gui_packages" <<<"$pulled" || fail "installing tramello-cli pulls in a graphical library"
echo "tramello-cli pulls in $(wc -l <<<"$pulled") packages, none graphical${unresolved[*]:+ (not installed here, so not followed: ${unresolved[*]})}."

echo "== hardening and build paths"
for binary in "$work/gui/usr/bin/tramello" "$work/cli/usr/bin/tramello-cli"; do
    name=$(basename "$binary")
    elf=$(readelf -W --file-header --dynamic --program-headers --dyn-syms "$binary")
    grep -q 'Type:.*DYN' <<<"$elf" || fail "$name is not position-independent"
    grep -q 'FLAGS_1.*PIE' <<<"$elf" || fail "$name is not a PIE"
    grep -q GNU_RELRO <<<"$elf" || fail "$name has no RELRO segment"
    grep -q 'BIND_NOW' <<<"$elf" || fail "$name is not bound now"
    grep -q __stack_chk_fail <<<"$elf" || fail "$name has no stack protector"
    for path in "$source_dir" "$dir"; do
        ! grep -qF "$path" "$binary" || fail "$name holds the build path $path"
    done
done
echo "Both packages pass."
