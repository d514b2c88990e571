// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' command lines as data: a table of option rows that the one
// parser reads, and a description of the program from which --help (in
// French) and the manual pages (in French and in English) are written, so
// that the three never disagree. The window and jupiter-ephem each hold one
// table and one description; adding an option is adding a row and reading
// its value.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace simulator {

// A text of the help in French, as --help prints it (its line breaks are
// kept, longer lines wrapped) with plain spaces where French typography
// puts no-break ones (the writers put them), and in English, for the
// English manual page.
struct Bilingual {
    std::string_view french;
    std::string_view english;

    std::string_view In(bool in_french) const { return in_french ? french : english; }
};

// One option of a command line, as the parser knows it and as the help and
// the manual pages describe it.
struct OptionRow {
    int id;                    // the program's own name for the option
    std::string_view name;     // "--from"
    Bilingual value;           // the value's name ("INSTANT"); empty for a switch
    std::string_view choices;  // the values, for the usage line ("table|csv|json"), or empty
    bool starts_usage_line;    // the usage line of --help breaks before it
    Bilingual text;
};

// A term and what it means, in a list of the help (a CSV column, a file).
// A '\n' in `names` puts the names on lines of their own in --help.
struct HelpEntry {
    std::string_view names;
    Bilingual text;
};

// A program's help, part by part, in the order of --help; the parts that
// only the manual page shows are marked so. Empty parts are left out.
struct ProgramHelp {
    std::string_view program;                     // "jupiter-ephem"
    Bilingual what_it_is;                         // the manual page's NAME line, after "program - "
    Bilingual summary;                            // under the usage line
    std::span<const Bilingual> more_description;  // manual page only
    std::span<const OptionRow> options;
    // OUTPUT: what the program writes, and the list of its fields.
    std::span<const Bilingual> output;
    Bilingual entries_heading;
    std::span<const HelpEntry> entries;
    Bilingual entries_note;
    Bilingual example;
    std::span<const HelpEntry> files;  // manual page only; names in the data folder
    Bilingual exit_status;
    std::string_view see_also;  // the other program
};

// What the parser passes on for each option it reads, in the order of the
// command line: the option's row and its value (empty for a switch).
// Return kNext to read on, kStop to end the reading there (--help), or
// kRefuse after putting the French reason in `error`.
enum class OptionVerdict { kNext, kStop, kRefuse };
using OptionTaker =
    std::function<OptionVerdict(const OptionRow& row, std::string_view value, std::string& error)>;

// Where the arguments come from, which the refusals speak of: the options
// of a command line ("l'option --date attend une valeur INSTANT (jupiter
// --help pour l'aide)"), or the parameters of the page's address, each
// "--name=value" or "--name" ("Le paramètre date de l'adresse attend une
// valeur : date=INSTANT").
enum class ArgumentSource { kCommandLine, kAddress };

struct CommandLineRules {
    std::string_view program;  // for "(program --help pour l'aide)"
    std::span<const OptionRow> options;
    // "-name" reads as "--name" (the window has always taken both).
    bool single_dash_names = false;
    // The example of the refusal of a loose value.
    std::string_view loose_value_example;
    ArgumentSource source = ArgumentSource::kCommandLine;
    // The options that the refusal of an unknown one names; empty: all.
    std::span<const OptionRow> listed = {};
};

// Reads `arguments` (without the program's name) from left to right:
// "--name VALUE" (not from an address), "--name=VALUE", "--switch". Stops
// at the first argument that is not an option of the table, at a missing
// or unwanted value, or when `take` refuses or stops. Returns empty, or the
// refusal in one French line that quotes the argument at fault as it was
// written.
std::string ReadCommandLine(const CommandLineRules& rules,
                            std::span<const std::string_view> arguments, const OptionTaker& take);

// An option and its value as the user writes them where the arguments come
// from: "--zoom 2" on a command line, "zoom=2" in an address.
std::string WrittenOption(ArgumentSource source, std::string_view name, std::string_view value);

// The text of --help: `help` in French, laid out for an 80-column terminal.
std::string HelpText(const ProgramHelp& help);

// "--from, --count, ...", for the message that refuses an unknown option.
std::string OptionNames(std::span<const OptionRow> options);

}  // namespace simulator
