// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/window_options.h"

namespace simulator {
namespace {

constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kDescriptionColumn = 18;

// Characters on screen of a UTF-8 text.
std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        // A UTF-8 byte of the form 10xxxxxx continues a character and adds nothing, so "é", two
        // bytes long, counts once.
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

// Words of `text` on lines of at most kLineWidth characters, the first
// after `lead`, the others indented to kDescriptionColumn.
void AppendWrapped(std::string& out, std::string lead, std::string_view text) {
    std::string line = std::move(lead);
    // At least one blank must part the lead from its description: 17 characters still fit, 18 send
    // the description to the next line. Emptying the line also keeps the unsigned subtraction
    // below from wrapping round.
    if (DisplayWidth(line) + 1 > kDescriptionColumn) {
        out += line + "\n";
        line.clear();
    }
    line.append(kDescriptionColumn - DisplayWidth(line), ' ');
    bool line_has_words = false;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        // The 1 is the blank before the word: after 70 characters a word of 8 still fits (79), one
        // of 9 starts a new line. A word too long for any line is not cut; it stands alone and
        // runs past the limit.
        if (line_has_words && DisplayWidth(line) + 1 + DisplayWidth(word) > kLineWidth) {
            out += line + "\n";
            line.assign(kDescriptionColumn, ' ');
            line_has_words = false;
        }
        if (line_has_words) {
            line += ' ';
        }
        line.append(word);
        line_has_words = true;
    }
    // The last line is still pending here; an empty text leaves just the lead and its padding.
    out += line + "\n";
}

}  // namespace

std::string WindowHelpText() {
    // The options' forms on lines of at most kLineWidth characters, the
    // following lines under the first form.
    const std::string program = "Utilisation : jupiter";
    std::string out;
    std::string line = program;
    for (const WindowOption& option : kWindowOptions) {
        std::string form = "[--" + std::string(option.name);
        if (!option.value_name.empty()) {
            form += " " + std::string(option.value_name);
        }
        form += "]";
        // An option and its value stay together, since the bracketed form is measured and moved as
        // a whole. The program text is 21 characters wide, so forms on later lines start after 21
        // blanks and one separating space.
        if (DisplayWidth(line) + 1 + DisplayWidth(form) > kLineWidth) {
            out += line + "\n";
            line.assign(DisplayWidth(program), ' ');
        }
        line += " " + form;
    }
    out += line + "\n\n";
    out += kWindowHelpSummary.french;
    out += "\n\nOptions :\n";
    for (const WindowOption& option : kWindowOptions) {
        std::string lead = "  --" + std::string(option.name);
        if (!option.value_name.empty()) {
            lead += " " + std::string(option.value_name);
        }
        // The two blanks and two dashes take 4 characters, so a name with its value may take 13
        // before the description drops to the next line.
        AppendWrapped(out, lead, option.description_fr);
    }
    out += '\n';
    out += kWindowHelpExample.french;
    out += "\n\n";
    out += kWindowHelpExitStatus.french;
    out += '\n';
    return out;
}

}  // namespace simulator
