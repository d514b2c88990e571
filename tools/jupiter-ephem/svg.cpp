// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/svg.h"

#include <algorithm>
#include <array>

namespace ephem {
namespace {

constexpr std::string_view kNoBreakSpace = "\u00a0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202f";

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

}  // namespace

std::string FrenchSpacing(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool before_mark = c == ' ' && i + 1 < text.size();
        if (before_mark && (text[i + 1] == ':' || text.substr(i + 1).starts_with("»"))) {
            out.append(kNoBreakSpace);
        } else if (before_mark &&
                   (text[i + 1] == ';' || text[i + 1] == '!' || text[i + 1] == '?')) {
            out.append(kNarrowNoBreakSpace);
        } else if (c == ' ' && text.substr(0, i).ends_with("«")) {
            out.append(kNoBreakSpace);
        } else {
            out += c;
        }
    }
    return out;
}

std::string DayText(const CivilTime& time) {
    return std::to_string(time.day) + "/" + std::to_string(time.month) + "/" +
           std::to_string(time.year);
}

std::string ClockText(const CivilTime& time) {
    std::string text = TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
    if (time.second != 0) {
        text += ":" + TwoDigits(time.second);
    }
    return text;
}

std::string FrenchNumber(double value, int decimals) {
    const FixedText text(value, decimals, ',');
    std::string_view digits = text.view();
    if (digits.starts_with('-')) {
        return "−" + std::string(digits.substr(1));
    }
    return std::string(digits);
}

std::vector<std::string> WrapWords(std::string_view text, std::size_t max_characters) {
    const auto width = [](std::string_view words) {
        return static_cast<std::size_t>(
            std::count_if(words.begin(), words.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    std::vector<std::string> lines;
    std::string line;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (!line.empty() && width(line) + 1 + width(word) > max_characters) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

SvgWriter& SvgWriter::Words(std::string_view text) {
    for (const char c : FrenchSpacing(text)) {
        if (c == '&') {
            out_.append("&amp;");
        } else if (c == '<') {
            out_.append("&lt;");
        } else {
            out_ += c;
        }
    }
    return *this;
}

}  // namespace ephem
