#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the installation and the Debian package:
#   1. builds the tree in BUILD_DIR (reused if it exists), prefix /usr;
#   2. installs it with DESTDIR into BUILD_DIR/staging and checks that every
#      expected file is there, with the right kind and content;
#   3. validates the installed desktop entry and AppStream metainfo, renders
#      the manual pages and reads the copyright file and the changelog;
#   4. builds the .deb with CPack and checks its listing and dependencies.
# Safe to repeat: the staging folder and the old packages are made anew.
#
#   sh packaging/check-install.sh [BUILD_DIR]     (default: build-pkg)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-pkg}
case $build in
    /*) ;;
    *) build=$(pwd)/$build ;;
esac
app_id=fr.lycee.JupiterMasse
prefix=/usr
stage=$build/staging

failures=0
fail() {
    echo "check-install: $*" >&2
    failures=$((failures + 1))
}

sh "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$prefix
cmake --build "$build" -j "${JOBS:-$(nproc)}"

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build"

# Installed files, relative to the prefix.
programs="bin/jupiter bin/jupiter-ephem"
desktop=share/applications/$app_id.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
document=share/jupiter/jupiter.doc
icons=""
for size in 16 22 24 32 48 64 128 256; do
    icons="$icons share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
icons="$icons share/icons/hicolor/scalable/apps/$app_id.svg"
screenshot=share/jupiter/screenshot.png
pages="share/jupiter/web/jupiter.html share/jupiter/web/enseignant.html"
manuals="share/man/man1/jupiter.1.gz share/man/man1/jupiter-ephem.1.gz \
share/man/fr/man1/jupiter.1.gz share/man/fr/man1/jupiter-ephem.1.gz"
copyright=share/doc/jupiter/copyright
changelog=share/doc/jupiter/changelog.gz
expected="$programs $desktop $metainfo $document $icons $screenshot $pages $manuals $copyright $changelog"

for path in $expected; do
    [ -s "$stage$prefix/$path" ] || fail "missing or empty after install: $prefix/$path"
done
for path in $programs; do
    file=$stage$prefix/$path
    [ -x "$file" ] && file -b "$file" | grep -q '^ELF' || fail "$prefix/$path is not an ELF program"
done
for size in 16 22 24 32 48 64 128 256; do
    file=$stage$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    file -b "$file" | grep -q "^PNG image data, $size x $size," ||
        fail "$file is not a $size x $size PNG: $(file -b "$file")"
done
file -b "$stage$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not SVG"
grep -q '^{\\rtf1' "$stage$prefix/$document" || fail "$prefix/$document is not an RTF document"
cmp -s "$stage$prefix/$document" "$build/app/jupiter.doc" ||
    fail "the installed help differs from the one beside the built program"
grep -q "$prefix/share/jupiter/jupiter.doc" "$stage$prefix/$document" ||
    fail "$prefix/$document does not name its own place, $prefix/share/jupiter/jupiter.doc"
file -b "$stage$prefix/$screenshot" | grep -q '^PNG image data' || fail "$screenshot is not a PNG"

# Manual pages and the changelog compressed with gzip -9n (no name, no time
# stamp); the pages render as man renders them, without a warning.
for path in $manuals $changelog; do
    kind=$(file -b "$stage$prefix/$path")
    case $kind in
        *"max compression"*) ;;
        *) fail "$prefix/$path is not compressed with gzip -9: $kind" ;;
    esac
    case $kind in
        *", was "* | *"last modified"*) fail "$prefix/$path keeps a name or a time stamp: $kind" ;;
    esac
done
for path in $manuals; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l \
        "$stage$prefix/$path" 2>&1 >/dev/null) || fail "man cannot render $prefix/$path"
    [ -z "$warnings" ] || fail "man warns on $prefix/$path: $warnings"
done

# The copyright file in Debian's machine-readable format, under the
# project's licence; the changelog's top entry is this version.
head -n 1 "$stage$prefix/$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$copyright is not in the machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$stage$prefix/$copyright" ||
    fail "$copyright does not give the licence GPL-3.0-or-later"
cmp -s "$stage$prefix/$copyright" "$root/packaging/copyright" ||
    fail "the installed $copyright differs from packaging/copyright"
logged=$(gzip -dc "$stage$prefix/$changelog" | dpkg-parsechangelog -l - -S Version) ||
    fail "dpkg-parsechangelog cannot read $changelog"

# The menu entry starts the program where "?" finds its document.
grep -qx "Path=$prefix/share/jupiter" "$stage$prefix/$desktop" ||
    fail "$desktop does not start the program in $prefix/share/jupiter"
grep -qx "Exec=jupiter" "$stage$prefix/$desktop" || fail "$desktop does not run jupiter"
grep -qx "Icon=$app_id" "$stage$prefix/$desktop" || fail "$desktop does not name the icon $app_id"
grep -qx "Categories=Education;Science;Astronomy;" "$stage$prefix/$desktop" ||
    fail "$desktop lacks the categories Education;Science;Astronomy;"

grep -qx "Actions=prepare;" "$stage$prefix/$desktop" || fail "$desktop offers no action prepare"
sed -n '/^\[Desktop Action prepare\]$/,/^\[/p' "$stage$prefix/$desktop" >"$build/desktop-action.txt"
grep -qx "Name=Préparer une séance…" "$build/desktop-action.txt" ||
    fail "$desktop: the action is not named \"Préparer une séance…\""
grep -qx "Exec=jupiter --prepare" "$build/desktop-action.txt" ||
    fail "$desktop: the action does not run jupiter --prepare"
desktop-file-validate "$stage$prefix/$desktop" || fail "desktop-file-validate refused $desktop"
appstreamcli validate --no-net --pedantic "$stage$prefix/$metainfo" ||
    fail "appstreamcli refused $metainfo"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$stage$prefix/$metainfo" ||
    fail "$metainfo does not give the licence GPL-3.0-or-later"
grep -q '<screenshot type="default">' "$stage$prefix/$metainfo" || fail "$metainfo has no screenshot"

"$stage$prefix/bin/jupiter-ephem" --version >/dev/null ||
    fail "the installed jupiter-ephem does not run"

# The package.
rm -f "$build"/jupiter_*.deb
(cd "$build" && cpack -G DEB)
set -- "$build"/jupiter_*.deb
[ -f "$1" ] || { fail "cpack made no jupiter_*.deb"; exit 1; }
deb=$1
listing=$build/deb-listing.txt
dpkg-deb -c "$deb" >"$listing"
for path in $expected; do
    grep -q " \\.$prefix/$path\$" "$listing" || fail "$(basename "$deb") lacks $prefix/$path"
done
version=$(dpkg-deb -f "$deb" Version)
[ "$logged" = "$version" ] ||
    fail "the changelog's top entry is version ${logged:-?}, the package is $version"
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-wine xdg-utils qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 \
    libqt6printsupport6; do
    echo "$depends" | grep -Eq "(^|[ ,])$package([ ,(]|\$)" ||
        fail "$(basename "$deb") does not depend on $package (Depends: $depends)"
done

if [ "$failures" -gt 0 ]; then
    echo "check-install: $failures check(s) failed" >&2
    exit 1
fi
echo "check-install: $(basename "$deb") and the installed tree are complete"
dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Recommends\|Suggests\|Section\):/  \1:/p'
