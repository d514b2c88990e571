// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command lines that are refused, each with a part of its
// French line (written with plain spaces): what the reading says and what
// the program writes before any window.
#pragma once

#include <string>
#include <vector>

namespace simulator::test_cases {

struct WindowRefusal {
    std::vector<std::string> options;
    const char* message_part;
};

inline const std::vector<WindowRefusal> kWindowRefusals = {
    {{"--date", "2026-03-20 21h00"}, "--date : « 2026-03-20 21h00 » n'est pas un instant reconnu"},
    {{"--date", "2026-02-30"}, "« 2026-02-30 » n'est pas un instant valable"},
    {{"--date", "1582-10-04 23:59:59"}, "« 1582-10-04 23:59:59 » précède le 15 octobre 1582"},
    {{"--date", "2026-03-20", "21:00"}, "argument inattendu « 21:00 »"},
    {{"--date"}, "l'option --date attend une valeur INSTANT (jupiter --help pour l'aide)"},
    {{"--seed", "-1"}, "--seed : « -1 » est négatif ; attendu un entier de 0 à 4294967295"},
    {{"--seed", "4294967296"}, "« 4294967296 » dépasse 4294967295"},
    {{"--seed", "deux"}, "« deux » n'est pas une graine"},
    {{"--seed"}, "l'option --seed attend une valeur N"},
    {{"--zoom", "5"}, "--zoom : « 5 » n'est pas un zoom ; attendu un entier de 1 à 4"},
    {{"--zoom=1.5"}, "--zoom : « 1.5 » n'est pas un zoom"},
    {{"--zoom"}, "l'option --zoom attend une valeur N"},
    {{"--echelle", "2"},
     "option inconnue « --echelle » ; options reconnues : --date, --seed, --day-steps, --zoom, "
     "--full-screen, --prepare, --help, --version"},
    {{"--help=oui"}, "l'option --help ne prend pas de valeur : « --help=oui »"},
    {{"--full-screen=1"}, "l'option --full-screen ne prend pas de valeur"},
    // A value that would read reversed, or hide what follows it.
    {{"--seed", "7\u202e1"}, "--seed : la valeur « 7?1 » contient un caractère invisible"},
    {{"--date=\u20662026-03-20"}, "--date : la valeur « ?2026-03-20 » contient un caractère"},
    // The argument at fault is the one quoted, as it was written, whatever
    // stands before it: names that end other arguments, single dashes, a
    // bare "--=".
    {{"--seed", "1", "-d", "2024-01-01"}, "option inconnue « -d » ;"},
    {{"--date", "2024-01-01", "--ate", "2"}, "option inconnue « --ate » ;"},
    {{"--date=2024-01-01", "--ate=2"}, "option inconnue « --ate=2 » ;"},
    {{"--zoom", "2", "-oom", "3"}, "option inconnue « -oom » ;"},
    {{"--seed", "7", "--eed", "7"}, "option inconnue « --eed » ;"},
    {{"--=", "--version"}, "option inconnue « --= » ;"},
    {{"--zoom", "2", "--"}, "option inconnue « -- » ;"},
    {{"-seed", "1", "-"}, "argument inattendu « - » ;"},
    {{"--date", "2024-01-01", "2024-01-02"}, "argument inattendu « 2024-01-02 » ;"},
};

}  // namespace simulator::test_cases
