// SPDX-License-Identifier: GPL-3.0-or-later
// manpage: writes the manual page of jupiter or jupiter-ephem, in French or
// in English, from the option tables the programs' --help is made of, so
// that the pages and --help never disagree.
//
//   manpage PROGRAM LANGUAGE VERSION DATE DATA_DIR OUTPUT
//
// PROGRAM is jupiter or jupiter-ephem, LANGUAGE fr or en, VERSION and DATE
// (YYYY-MM-DD) those of the release, DATA_DIR the installed data folder.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/core/window_options.h"
#include "doc/roff.h"
#include "tools/jupiter-ephem/options.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadArgument = 2;

struct Language {
    bool french;

    std::string_view Pick(const ephem::Bilingual& text) const {
        return french ? text.french : text.english;
    }
    std::string_view Pick(const simulator::WindowHelpParagraph& text) const {
        return french ? text.french : text.english;
    }
    std::string_view Pick(std::string_view french_text, std::string_view english_text) const {
        return french ? french_text : english_text;
    }
};

struct Release {
    std::string_view version;
    std::string_view date;
    std::string_view data_dir;
};

std::string SeeAlso(std::string_view program) {
    return ".BR " + manpage::Escape(program) + " (1)";
}

// "--name VALUE" in roff: the name in bold, then the listed `choices` when
// there are some, else the value's name in italics.
std::string OptionTag(const ephem::OptionEntry& option, const Language& language,
                      std::string_view choices) {
    std::string tag = manpage::Bold(option.name);
    const std::string_view value = language.Pick(option.value);
    if (!value.empty()) {
        tag += "\\ ";  // unbreakable, so the synopsis keeps them together
        tag += choices.empty() ? manpage::Italic(value) : manpage::Escape(choices);
    }
    return tag;
}

// "--name VALUE" in roff for an option of the window's table, whose names
// come without their "--".
std::string WindowOptionTag(const simulator::WindowOption& option) {
    std::string tag = manpage::Bold("--" + std::string(option.name));
    if (!option.value_name.empty()) {
        tag += "\\ ";
        tag += manpage::Italic(option.value_name);
    }
    return tag;
}

manpage::Page Start(std::string_view program, const Language& language, const Release& release) {
    return manpage::Page(program, 1, release.date, "jupiter " + std::string(release.version),
                         language.Pick("Commandes de l'utilisateur", "User Commands"));
}

std::string EphemPage(const Language& language, const Release& release) {
    const ephem::HelpContent& help = ephem::Help();
    manpage::Page page = Start("jupiter-ephem", language, release);

    page.Section(language.Pick("NOM", "NAME"));
    page.Raw(manpage::Escape(
        language.Pick("jupiter-ephem - table des satellites de Jupiter et des conditions "
                      "d'observation",
                      "jupiter-ephem - table of Jupiter's satellites and of the observing "
                      "conditions")));

    page.Section("SYNOPSIS");
    std::string synopsis = manpage::Bold("jupiter-ephem");
    for (const ephem::OptionEntry& option : help.options) {
        synopsis += "\n[";
        synopsis += OptionTag(option, language, option.choices);
        synopsis += ']';
    }
    page.Raw(synopsis);

    page.Section("DESCRIPTION");
    page.Paragraph(language.Pick(help.description));

    page.Section("OPTIONS");
    for (const ephem::OptionEntry& option : help.options) {
        page.Entry(OptionTag(option, language, ""), language.Pick(option.text));
    }

    page.Section(language.Pick("SORTIE", "OUTPUT"));
    page.Paragraph(language.Pick(help.table));
    page.Paragraph(language.Pick(help.chart));
    page.Paragraph(language.Pick(help.pages));
    page.Paragraph(language.Pick(help.columns_heading));
    for (const ephem::ColumnEntry& column : help.columns) {
        std::string names(column.names);
        for (std::size_t at = names.find('\n'); at != std::string::npos; at = names.find('\n')) {
            names.replace(at, 1, ", ");
        }
        page.Entry(manpage::Bold(names), language.Pick(column.text));
    }
    page.Paragraph(language.Pick(help.columns_note));

    page.Section(language.Pick("CODE DE RETOUR", "EXIT STATUS"));
    page.Paragraph(language.Pick(help.exit_status));

    page.Section(language.Pick("VOIR AUSSI", "SEE ALSO"));
    page.Raw(SeeAlso("jupiter"));
    return page.Text();
}

std::string WindowPage(const Language& language, const Release& release) {
    manpage::Page page = Start("jupiter", language, release);
    const std::string document = std::string(release.data_dir) + "/jupiter.doc";

    page.Section(language.Pick("NOM", "NAME"));
    page.Raw(manpage::Escape(language.Pick(
        "jupiter - simulateur d'observation des satellites de Jupiter, pour mesurer la masse "
        "de la planète",
        "jupiter - simulator of the observation of Jupiter's satellites, to measure the "
        "planet's mass")));

    page.Section("SYNOPSIS");
    std::string synopsis = manpage::Bold("jupiter");
    for (const simulator::WindowOption& option : simulator::kWindowOptions) {
        synopsis += "\n[";
        synopsis += WindowOptionTag(option);
        synopsis += ']';
    }
    page.Raw(synopsis);

    page.Section("DESCRIPTION");
    page.Paragraph(language.Pick(simulator::kWindowHelpSummary));
    page.Paragraph(language.Pick(
        "La fenêtre, en français, montre ce que montrerait une petite lunette pointée vers "
        "Jupiter : la planète et ses quatre grands satellites, I Io, II Europe, III Ganymède "
        "et IV Callisto, à l'instant présent (« Temps réel ») ou nuit après nuit (« 1 jour / "
        "pas »). Une raquette déplace le champ, le suivi se débraye, un chronomètre mesure la "
        "dérive du ciel.",
        "The window, in French, shows what a small telescope pointed at Jupiter would show: "
        "the planet and its four large satellites, I Io, II Europa, III Ganymede and IV "
        "Callisto, at the present instant (\"Temps réel\") or night after night (\"1 jour / "
        "pas\"). A hand controller moves the field, the tracking can be switched off, a "
        "chronometer times the drift of the sky."));
    page.Paragraph(language.Pick(
        "L'élève suit les satellites d'une nuit à l'autre, en déduit leurs périodes et les "
        "tailles de leurs orbites, et calcule la masse de Jupiter par la troisième loi de "
        "Kepler ; le simulateur ne calcule jamais cette masse. Il sait s'il fait jour et si "
        "Jupiter est sur l'horizon, au lieu fixe de longitude 3,36° est et de latitude "
        "44,0° nord, l'heure de l'horloge étant prise comme temps universel.",
        "Pupils follow the satellites from night to night, work out their periods and the "
        "sizes of their orbits, and compute Jupiter's mass with Kepler's third law; the "
        "simulator never computes that mass. It knows whether it is daytime and whether "
        "Jupiter is above the horizon, at the fixed site of longitude 3.36° east and "
        "latitude 44.0° north, the clock's time being taken as Universal Time."));

    page.Section("OPTIONS");
    for (const simulator::WindowOption& option : simulator::kWindowOptions) {
        page.Entry(WindowOptionTag(option),
                   language.Pick(option.description_fr, option.description_en));
    }

    page.Section(language.Pick("EXEMPLE", "EXAMPLE"));
    page.Paragraph(language.Pick(simulator::kWindowHelpExample));

    page.Section(language.Pick("FICHIERS", "FILES"));
    page.Entry(manpage::Italic(document),
               language.Pick("le document d'aide (RTF, en français) qu'ouvre la commande « ? » "
                             "du menu, quand le dossier de travail n'en a pas d'exemplaire.",
                             "the help document (RTF, in French) that the menu command \"?\" "
                             "opens when the working folder holds no copy of it."));

    page.Section(language.Pick("CODE DE RETOUR", "EXIT STATUS"));
    page.Paragraph(language.Pick(simulator::kWindowHelpExitStatus));

    page.Section(language.Pick("VOIR AUSSI", "SEE ALSO"));
    page.Raw(SeeAlso("jupiter-ephem"));
    return page.Text();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::cerr << "utilisation : manpage PROGRAMME LANGUE VERSION DATE DOSSIER SORTIE\n";
        return kExitBadArgument;
    }
    const std::string_view program = argv[1];
    const std::string_view language_name = argv[2];
    if ((program != "jupiter" && program != "jupiter-ephem") ||
        (language_name != "fr" && language_name != "en")) {
        std::cerr << "manpage : programme jupiter ou jupiter-ephem, langue fr ou en attendus\n";
        return kExitBadArgument;
    }
    const Language language{language_name == "fr"};
    const Release release{argv[3], argv[4], argv[5]};
    const std::string page =
        program == "jupiter" ? WindowPage(language, release) : EphemPage(language, release);

    std::ofstream out(argv[6], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "manpage : écriture impossible de " << argv[6] << "\n";
        return kExitFailure;
    }
    return 0;
}
