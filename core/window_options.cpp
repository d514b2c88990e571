// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window_options.h"

#include "core/message_text.h"
#include "core/satellites.h"
#include "core/site.h"

namespace simulator {

// The help is assembled on the first call and the same object is returned ever after. The local
// statics are initialised in the order they are written, so each string or array must stay above
// the one that uses it. Their static storage also keeps them alive as long as the help, whether it
// copies them or refers to them.
const ProgramHelp& WindowHelp() {
    // Built at run time because the satellites' names come from SatelliteList; its argument is
    // true for the French text and false for the English, as with SiteText.
    static const std::string fields_fr =
        "La fenêtre, en français, montre ce que montrerait une petite lunette pointée vers "
        "Jupiter : la planète et ses quatre grands satellites (" +
        SatelliteList(true) +
        "), à l'instant présent (« Temps réel ») ou nuit après nuit (« 1 jour / pas »). Une "
        "raquette déplace le champ, le suivi se débraye, un chronomètre mesure la dérive du "
        "ciel.";
    static const std::string fields_en =
        "The window, in French, shows what a small telescope pointed at Jupiter would show: the "
        "planet and its four large satellites (" +
        SatelliteList(false) +
        "), at the present instant (\"Temps réel\") or night after night (\"1 jour / pas\"). A "
        "hand controller moves the field, the tracking can be switched off, a chronometer "
        "times the drift of the sky.";
    // The site is spliced in from SiteText, here "longitude 3,36° est, latitude 44,0° nord", so a
    // change to the constants in core/site.h reaches this paragraph by itself.
    static const std::string lesson_fr =
        "L'élève suit les satellites d'une nuit à l'autre, en déduit leurs périodes et les "
        "tailles de leurs orbites, et calcule la masse de Jupiter par la troisième loi de "
        "Kepler ; le simulateur ne calcule jamais cette masse. Il sait s'il fait jour et si "
        "Jupiter est sur l'horizon, au lieu fixe de " +
        SiteText(true) + ", l'heure de l'horloge étant prise comme temps universel.";
    static const std::string lesson_en =
        "Pupils follow the satellites from night to night, work out their periods and the "
        "sizes of their orbits, and compute Jupiter's mass with Kepler's third law; the "
        "simulator never computes that mass. It knows whether it is daytime and whether "
        "Jupiter is above the horizon, at the fixed site of " +
        SiteText(false) + ", the clock's time being taken as Universal Time.";
    // One row per paragraph, French first and English second, the order of the bilingual pairs
    // below too.
    static const Bilingual description[] = {{fields_fr, fields_en}, {lesson_fr, lesson_en}};
    // The file name is written out again here: it has to stay equal to kHelpDocument in
    // core/texts.h.
    static const HelpEntry files[] = {
        {"jupiter.doc",
         {"le document d'aide (RTF, en français) qu'ouvre la commande « ? » du menu, quand le "
          "dossier de travail n'en a pas d'exemplaire.",
          "the help document (RTF, in French) that the menu command \"?\" opens when the "
          "working folder holds no copy of it."}},
    };
    // Designated initialisers must follow the order in which ProgramHelp declares its members, so
    // a new one goes in at its declared place. The options are the very rows of kWindowOptions,
    // which keeps this help in step with the table. The members set to {} are left empty on
    // purpose of form: this help gives no text for them.
    static const ProgramHelp help = {
        .program = "jupiter",
        .what_it_is = {"simulateur d'observation des satellites de Jupiter, pour mesurer la "
                       "masse de la planète",
                       "simulator of the observation of Jupiter's satellites, to measure the "
                       "planet's mass"},
        .summary = {"Simulateur « Mesure de la masse de Jupiter » : une lunette pointée vers "
                    "Jupiter et ses quatre grands satellites, en temps réel ou nuit après nuit.",
                    "Simulator \"Mesure de la masse de Jupiter\": a telescope pointed at Jupiter "
                    "and its four large satellites, in real time or night after night."},
        .more_description = description,
        .options = kWindowOptions,
        .output = {},
        .entries_heading = {},
        .entries = {},
        .entries_note = {},
        .example = {"Exemple : jupiter --date \"2026-03-20 21:00\" --seed 0 --day-steps reprend "
                    "l'exemple complet de l'aide (menu « ? »).",
                    "Example: jupiter --date \"2026-03-20 21:00\" --seed 0 --day-steps replays "
                    "the worked example of the help (menu \"?\")."},
        .files = files,
        .exit_status = {"Codes de sortie : 0 réussite ; 1 erreur d'écriture de l'aide ou de la "
                        "version ; 2 argument refusé, avec un message d'une ligne sur la "
                        "sortie d'erreur, sans ouvrir la fenêtre.",
                        "Exit status: 0 success; 1 error writing the help or the version; 2 "
                        "argument refused, with a one-line message on standard error, without "
                        "opening the window."},
        .see_also = "jupiter-ephem",
    };
    return help;
}

std::string WindowHelpText() {
    // The text is laid out anew by HelpText on each call; only the data behind it is kept.
    return HelpText(WindowHelp());
}

}  // namespace simulator
