#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a program's two manual pages against its --help:
#   sh check_manpages.sh PROGRAM FRENCH_PAGE ENGLISH_PAGE
# Both pages render with groff without a warning; every option that --help
# lists is in both, and the French page gives each option the words of
# --help, with the no-break spaces of French typography (roff's \~, which
# renders as a space that never breaks) where --help has U+00A0 or U+202F.
# Exit status 77 (skipped) when groff is not installed.
set -eu

program=$1
french=$2
english=$3
command -v groff >/dev/null 2>&1 || { echo "SKIP: groff is not installed"; exit 77; }

export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "check_manpages: $*" >&2
    failures=$((failures + 1))
}

# A page as plain text on one line, with single spaces.
render() {
    if ! groff -k -man -Tutf8 -ww -P-cbou "$1" >"$work/page" 2>"$work/warnings" ||
        [ -s "$work/warnings" ]; then
        fail "groff warns on $1: $(cat "$work/warnings")"
    fi
    tr -s '[:space:]' ' ' <"$work/page"
}
render "$french" >"$work/french"
render "$english" >"$work/english"

# The options of --help, one "NAME<TAB>TEXT" line each: an entry starts with
# "  -", its text follows two spaces after the name and its value, and
# continues on the more deeply indented lines below.
# French typography in the page's own source: no plain space after « or
# before », :, ;, ! or ?.
if grep -nE '« | [»:;!?]' "$french" >"$work/plain-spaces"; then
    fail "$french has plain spaces where French puts no-break ones: $(cat "$work/plain-spaces")"
fi

"$program" --help | sed 's/\xc2\xa0/ /g; s/\xe2\x80\xaf/ /g' >"$work/help"
awk '
    function flush() { if (name != "") print name "\t" text; name = "" }
    /^  -/ {
        flush()
        entry = substr($0, 3)
        gap = index(entry, "  ")
        head = gap ? substr(entry, 1, gap - 1) : entry
        text = gap ? substr(entry, gap) : ""
        split(head, words, " ")
        name = words[1]
        next
    }
    /^   / && name != "" { text = text " " $0; next }
    { flush() }
    END { flush() }
' "$work/help" | tr -s ' ' ' ' >"$work/options"
[ -s "$work/options" ] || fail "$program --help lists no option"

tab=$(printf '\t')
while IFS="$tab" read -r name text; do
    text=${text# }
    grep -qF -- "$name" "$work/french" || fail "$french lacks $name"
    grep -qF -- "$name" "$work/english" || fail "$english lacks $name"
    grep -qF -- "$text" "$work/french" || fail "$french does not give $name the words of --help: $text"
done <"$work/options"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "check_manpages: $(wc -l <"$work/options") options of $program --help in both pages"
