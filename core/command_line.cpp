// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"

#include <algorithm>

#include "core/message_text.h"

namespace simulator {
namespace {

// --help's layout: the width of a terminal line, the column where the
// usage line's continuation lines start, and the columns where the
// options' and the entries' texts start.
constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kUsageIndent = 21;
constexpr std::size_t kOptionTextColumn = 19;
constexpr std::size_t kEntryTextColumn = 20;

// The row of the option `name` ("--from"), or none.
const OptionRow* FindOption(std::span<const OptionRow> options, std::string_view name) {
    const auto row = std::find_if(options.begin(), options.end(),
                                  [&](const OptionRow& r) { return r.name == name; });
    return row == options.end() ? nullptr : &*row;
}

// The option an argument names, before any "=VALUE": "--from=x" and, where
// the rules allow it, "-from=x" name "--from".
const OptionRow* NamedOption(const CommandLineRules& rules, std::string_view argument) {
    const std::string_view name = argument.substr(0, argument.find('='));
    if (name.starts_with("--")) {
        return FindOption(rules.options, name);
    }
    if (rules.single_dash_names && name.starts_with('-') && name.size() > 1) {
        return FindOption(rules.options, "-" + std::string(name));
    }
    return nullptr;
}

// One line of French text, `text` (plain spaces), wrapped on lines of at
// most kLineWidth characters that start at `column`; `line` holds what
// stands before it on the first line. Breaks only at plain spaces, so the
// typography's no-break spaces keep their words together.
void AppendWrappedLine(std::string& out, std::string& line, std::string_view text,
                       std::size_t column) {
    const std::string typeset = FrenchTypography(text);
    std::string_view rest = typeset;
    bool line_has_words = false;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        if (line_has_words && DisplayWidth(line) + 1 + DisplayWidth(word) > kLineWidth) {
            out += line + "\n";
            line.assign(column, ' ');
            line_has_words = false;
        }
        if (line_has_words) {
            line += ' ';
        }
        line.append(word);
        line_has_words = true;
    }
    out += line + "\n";
}

// `text` from `line` on: its own line breaks kept, each of its lines
// wrapped, the lines after the first starting at `column`.
void AppendText(std::string& out, std::string line, std::string_view text, std::size_t column) {
    for (;;) {
        const std::size_t end = text.find('\n');
        AppendWrappedLine(out, line, text.substr(0, end), column);
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(end + 1);
        line.assign(column, ' ');
    }
}

// "  NAME  text": the text starts at `column`, or two spaces after a name
// that reaches it; a longer name, or one on several lines, stands above it.
void AppendEntry(std::string& out, std::string_view name, std::string_view text,
                 std::size_t column) {
    std::string line = "  ";
    const std::size_t name_end = 2 + DisplayWidth(name);
    if (name.find('\n') == std::string_view::npos && name_end <= column) {
        line += name;
        line.append(std::max(column, name_end + 2) - name_end, ' ');
    } else {
        for (const char c : name) {
            line += c;
            if (c == '\n') {
                line += "  ";
            }
        }
        out += line + "\n";
        line.assign(column, ' ');
    }
    AppendText(out, std::move(line), text, column);
}

// "Utilisation : program [--name VALUE] ...", broken before the options
// that start a line and wherever a line would pass kLineWidth.
void AppendUsage(std::string& out, const ProgramHelp& help) {
    std::string line = FrenchTypography("Utilisation : ") + std::string(help.program);
    for (const OptionRow& row : help.options) {
        std::string form = "[" + std::string(row.name);
        if (!row.value.french.empty()) {
            form += ' ';
            form += row.choices.empty() ? row.value.french : row.choices;
        }
        form += ']';
        if (row.starts_usage_line || DisplayWidth(line) + 1 + DisplayWidth(form) > kLineWidth) {
            out += line + "\n";
            line.assign(kUsageIndent - 1, ' ');
        }
        line += " " + form;
    }
    out += line + "\n";
}

void AppendParagraph(std::string& out, const Bilingual& text) {
    if (!text.french.empty()) {
        out += '\n';
        AppendText(out, "", text.french, 0);
    }
}

// "--date=x" as the address writes it: "date=x".
std::string_view Parameter(std::string_view argument) {
    return argument.starts_with("--") ? argument.substr(2) : argument;
}

// The refusals of the reader, worded for where the arguments come from:
// the command line's options, which the user typed, or the address's
// parameters, which the user sees in the browser's address bar.
class Refusals {
  public:
    explicit Refusals(const CommandLineRules& rules) : rules_(rules) {}

    std::string UnknownOption(std::string_view argument) const {
        const std::span<const OptionRow> listed =
            rules_.listed.empty() ? rules_.options : rules_.listed;
        if (FromAddress()) {
            std::string names;
            for (const OptionRow& row : listed) {
                names += names.empty() ? "" : ", ";
                names += Parameter(row.name);
            }
            return "Paramètre inconnu "_fr + GuillemetQuoted(Parameter(argument)) +
                   " dans l'adresse ; paramètres reconnus : "_fr + names;
        }
        return "option inconnue "_fr + GuillemetQuoted(argument) + " ; options reconnues : "_fr +
               OptionNames(listed);
    }

    std::string LooseValue(std::string_view argument) const {
        if (FromAddress()) {
            return "Paramètre inattendu "_fr + GuillemetQuoted(argument) +
                   " dans l'adresse ; chaque paramètre s'écrit nom=valeur"_fr;
        }
        return "argument inattendu "_fr + GuillemetQuoted(argument) +
               " ; chaque valeur suit son option, et un instant avec son heure se met entre "
               "guillemets : "_fr +
               std::string(rules_.loose_value_example);
    }

    std::string MissingValue(const OptionRow& row) const {
        if (FromAddress()) {
            return "Le paramètre " + std::string(Parameter(row.name)) +
                   " de l'adresse attend une valeur : "_fr +
                   WrittenOption(rules_.source, row.name, row.value.french);
        }
        return "l'option " + std::string(row.name) + " attend une valeur " +
               std::string(row.value.french) + " (" + std::string(rules_.program) +
               " --help pour l'aide)";
    }

    std::string UnwantedValue(const OptionRow& row, std::string_view argument) const {
        if (FromAddress()) {
            return "Le paramètre " + std::string(Parameter(row.name)) +
                   " de l'adresse ne prend pas de valeur : "_fr +
                   GuillemetQuoted(Parameter(argument));
        }
        return "l'option " + std::string(row.name) + " ne prend pas de valeur : "_fr +
               GuillemetQuoted(argument);
    }

    std::string BadValue(const OptionRow& row, std::string_view error) const {
        if (FromAddress()) {
            return "Paramètre " + std::string(Parameter(row.name)) + " de l'adresse : "_fr +
                   std::string(error);
        }
        return std::string(row.name) + " : "_fr + std::string(error);
    }

  private:
    bool FromAddress() const { return rules_.source == ArgumentSource::kAddress; }

    const CommandLineRules& rules_;
};

}  // namespace

std::string WrittenOption(ArgumentSource source, std::string_view name, std::string_view value) {
    if (source == ArgumentSource::kAddress) {
        return std::string(Parameter(name)) + "=" + std::string(value);
    }
    return std::string(name) + " " + std::string(value);
}

std::string OptionNames(std::span<const OptionRow> options) {
    std::string names;
    for (const OptionRow& row : options) {
        names += names.empty() ? "" : ", ";
        names += row.name;
    }
    return names;
}

std::string ReadCommandLine(const CommandLineRules& rules,
                            std::span<const std::string_view> arguments, const OptionTaker& take) {
    const Refusals refusals{rules};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const OptionRow* row = NamedOption(rules, argument);
        if (row == nullptr) {
            if (argument.starts_with('-') && argument.size() > 1) {
                return refusals.UnknownOption(argument);
            }
            return refusals.LooseValue(argument);
        }
        const std::size_t equals = argument.find('=');
        std::string_view value;
        if (!row->value.french.empty()) {
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size() && rules.source == ArgumentSource::kCommandLine) {
                // An address's parameter carries its value with it, never in
                // the next one.
                value = arguments[++i];
            } else {
                return refusals.MissingValue(*row);
            }
        } else if (equals != std::string_view::npos) {
            return refusals.UnwantedValue(*row, argument);
        }
        std::string error;
        switch (take(*row, value, error)) {
            case OptionVerdict::kNext:
                break;
            case OptionVerdict::kStop:
                return {};
            case OptionVerdict::kRefuse:
                return refusals.BadValue(*row, error);
        }
    }
    return {};
}

std::string HelpText(const ProgramHelp& help) {
    std::string out;
    AppendUsage(out, help);
    AppendParagraph(out, help.summary);
    out += '\n';
    out += FrenchTypography("Options :\n");
    for (const OptionRow& row : help.options) {
        std::string name(row.name);
        if (!row.value.french.empty()) {
            name += ' ';
            name += row.value.french;
        }
        AppendEntry(out, name, row.text.french, kOptionTextColumn);
    }
    for (const Bilingual& paragraph : help.output) {
        AppendParagraph(out, paragraph);
    }
    AppendParagraph(out, help.entries_heading);
    for (const HelpEntry& entry : help.entries) {
        AppendEntry(out, entry.names, entry.text.french, kEntryTextColumn);
    }
    if (!help.entries_note.french.empty()) {
        AppendText(out, "  ", help.entries_note.french, 2);
    }
    AppendParagraph(out, help.example);
    AppendParagraph(out, help.exit_status);
    return out;
}

}  // namespace simulator
