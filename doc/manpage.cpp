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

#include "core/command_line.h"
#include "core/message_text.h"
#include "core/window_options.h"
#include "doc/roff.h"
#include "tools/jupiter-ephem/options.h"

namespace {

using simulator::Bilingual;

constexpr int kExitFailure = 1;
constexpr int kExitBadArgument = 2;

struct Language {
    bool french;

    // A text of the page: the French one with its typography.
    std::string Pick(const Bilingual& text) const {
        return french ? simulator::FrenchTypography(text.french) : std::string(text.english);
    }
    std::string Pick(std::string_view french_text, std::string_view english_text) const {
        return Pick(Bilingual{french_text, english_text});
    }
};

struct Release {
    std::string_view version;
    std::string_view date;
    std::string_view data_dir;
};

// "--name VALUE" in roff: the name in bold, then the listed `choices` when
// there are some, else the value's name in italics.
std::string OptionTag(const simulator::OptionRow& option, const Language& language,
                      std::string_view choices) {
    std::string tag = manpage::Bold(option.name);
    const std::string value = language.Pick(option.value);
    if (!value.empty()) {
        tag += "\\ ";  // unbreakable, so the synopsis keeps them together
        tag += choices.empty() ? manpage::Italic(value) : manpage::Escape(choices);
    }
    return tag;
}

// The page of a program, section by section, from its help.
std::string ManualPage(const simulator::ProgramHelp& help, const Language& language,
                       const Release& release) {
    manpage::Page page(help.program, 1, release.date, "jupiter " + std::string(release.version),
                       language.Pick("Commandes de l'utilisateur", "User Commands"));

    page.Section(language.Pick("NOM", "NAME"));
    page.Raw(manpage::Escape(std::string(help.program) + " - " + language.Pick(help.what_it_is)));

    page.Section("SYNOPSIS");
    std::string synopsis = manpage::Bold(help.program);
    for (const simulator::OptionRow& option : help.options) {
        synopsis += "\n[";
        synopsis += OptionTag(option, language, option.choices);
        synopsis += ']';
    }
    page.Raw(synopsis);

    page.Section("DESCRIPTION");
    page.Paragraph(language.Pick(help.summary));
    for (const Bilingual& paragraph : help.more_description) {
        page.Paragraph(language.Pick(paragraph));
    }

    page.Section("OPTIONS");
    for (const simulator::OptionRow& option : help.options) {
        page.Entry(OptionTag(option, language, ""), language.Pick(option.text));
    }

    if (!help.output.empty() || !help.entries.empty()) {
        page.Section(language.Pick("SORTIE", "OUTPUT"));
        for (const Bilingual& paragraph : help.output) {
            page.Paragraph(language.Pick(paragraph));
        }
        page.Paragraph(language.Pick(help.entries_heading));
        for (const simulator::HelpEntry& entry : help.entries) {
            std::string names(entry.names);
            for (std::size_t at = names.find('\n'); at != std::string::npos;
                 at = names.find('\n')) {
                names.replace(at, 1, ", ");
            }
            page.Entry(manpage::Bold(names), language.Pick(entry.text));
        }
        page.Paragraph(language.Pick(help.entries_note));
    }

    if (!help.example.french.empty()) {
        page.Section(language.Pick("EXEMPLE", "EXAMPLE"));
        page.Paragraph(language.Pick(help.example));
    }

    if (!help.files.empty()) {
        page.Section(language.Pick("FICHIERS", "FILES"));
        for (const simulator::HelpEntry& file : help.files) {
            page.Entry(
                manpage::Italic(std::string(release.data_dir) + "/" + std::string(file.names)),
                language.Pick(file.text));
        }
    }

    page.Section(language.Pick("CODE DE RETOUR", "EXIT STATUS"));
    page.Paragraph(language.Pick(help.exit_status));

    page.Section(language.Pick("VOIR AUSSI", "SEE ALSO"));
    page.Raw(".BR " + manpage::Escape(help.see_also) + " (1)");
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
    const std::string page = ManualPage(
        program == "jupiter" ? simulator::WindowHelp() : ephem::Help(), language, release);

    std::ofstream out(argv[6], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "manpage : écriture impossible de " << argv[6] << "\n";
        return kExitFailure;
    }
    return 0;
}
