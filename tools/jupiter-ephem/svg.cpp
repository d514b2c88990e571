// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/svg.h"

#include <algorithm>
#include <array>

#include "core/message_text.h"

namespace ephem {
std::string DayText(const CivilTime& time) {
    return std::to_string(time.day) + "/" + std::to_string(time.month) + "/" +
           std::to_string(time.year);
}

// Minutes and hours go through TwoDigits, and the seconds part appears only when it is not zero,
// so texts of two instants can differ in length.
std::string ClockText(const CivilTime& time) {
    using simulator::TwoDigits;
    std::string text = TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
    if (time.second != 0) {
        text += ":" + TwoDigits(time.second);
    }
    return text;
}

// FixedText writes an ASCII hyphen for a negative value; it is swapped for the true minus, which
// takes three bytes in UTF-8, so the byte length of the result is not its width on the page.
std::string FrenchNumber(double value, int decimals) {
    const FixedText text(value, decimals, ',');
    std::string_view digits = text.view();
    if (digits.starts_with('-')) {
        return "−" + std::string(digits.substr(1));
    }
    return std::string(digits);
}

// Fills each line greedily. With a limit of 7, "ab cd efg" gives "ab cd" and "efg", since 5 + 1 +
// 3 is more than 7. A word longer than the limit is not cut: it stands alone on its line. An empty
// text gives no lines.
std::vector<std::string> WrapWords(std::string_view text, std::size_t max_characters) {
    const auto width = [](std::string_view words) {
        // Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "é", two bytes,
        // counts as one.
        return static_cast<std::size_t>(
            std::count_if(words.begin(), words.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    std::vector<std::string> lines;
    std::string line;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // At the last word `space` is npos, and npos + 1 wraps to 0: without this case the same
        // word would be read again without end.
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
    // The typography runs on the raw text and the escaping after it, so the semicolon of "&amp;"
    // is never taken for punctuation.
    for (const char c : simulator::FrenchTypography(text)) {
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

void OpenA4Page(SvgWriter& svg, std::string_view title, std::string_view ink) {
    svg.Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg.Text(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"210mm\" "
        "height=\"297mm\" viewBox=\"0 0 ");
    // 210 mm at 96 units per inch is 210 / 25.4 × 96 = 793.7, so one unit has the same length
    // across and down.
    svg.Number(kPageWidth).Text(" ").Number(kPageHeight);
    svg.Text("\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n");
    svg.Text("<title>").Words(title).Text("</title>\n");
    svg.Text("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    svg.Text("<g fill=\"").Text(ink).Text("\">\n");
}

}  // namespace ephem
