// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool's A4 pages share: the SVG writer, French spacing of their
// texts, and the dates and numbers as a French reader writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock_instant.h"
#include "core/fixed_decimals.h"
#include "core/satellites.h"

namespace ephem {

using simulator::CivilTime;
using simulator::FixedText;

// Each satellite's colour on the pages, I..IV.
inline constexpr std::array<std::string_view, simulator::kSatelliteCount> kSatelliteColours = {
    "#d62728", "#1f5fbf", "#238b45", "#8e3fb0"};

// "20/3/2026", as the simulator's title shows a date.
std::string DayText(const CivilTime& time);

// "21:00", or "21:00:06" when the seconds are not zero.
std::string ClockText(const CivilTime& time);

// A number with a decimal comma and a true minus sign: "−3,25".
std::string FrenchNumber(double value, int decimals);

// The words of `text` on lines of at most `max_characters` characters.
std::vector<std::string> WrapWords(std::string_view text, std::size_t max_characters);

// The page's text and attributes, written into `out`.
class SvgWriter {
  public:
    explicit SvgWriter(std::string& out) : out_(out) {}

    SvgWriter& Text(std::string_view text) {
        out_.append(text);
        return *this;
    }
    SvgWriter& Number(double value) {
        out_.append(FixedText(value, 1, '.').view());
        return *this;
    }
    SvgWriter& Integer(std::int64_t value) {
        out_.append(std::to_string(value));
        return *this;
    }
    // name="value" with a number, preceded by a space.
    SvgWriter& Attribute(std::string_view name, double value) {
        out_.append(" ").append(name).append("=\"");
        Number(value);
        out_.append("\"");
        return *this;
    }
    SvgWriter& Attribute(std::string_view name, std::string_view value) {
        out_.append(" ").append(name).append("=\"").append(value).append("\"");
        return *this;
    }
    SvgWriter& Point(double x, double y) {
        Number(x);
        out_ += ',';
        Number(y);
        return *this;
    }

    void Line(double x1, double y1, double x2, double y2) {
        Text("<line").Attribute("x1", x1).Attribute("y1", y1).Attribute("x2", x2);
        Attribute("y2", y2).Text("/>\n");
    }
    void Rect(double x, double y, double width, double height) {
        Text("<rect").Attribute("x", x).Attribute("y", y).Attribute("width", width);
        Attribute("height", height).Text("/>\n");
    }
    // A French text at (x, y), with the spaces of French typography; `anchor` is start,
    // middle or end. The texts are the tool's own: nothing in them needs
    // escaping but "&" and "<".
    void Label(double x, double y, std::string_view anchor, std::string_view text) {
        Text("<text").Attribute("x", x).Attribute("y", y).Attribute("text-anchor", anchor);
        Text(">").Words(text).Text("</text>\n");
    }
    // A French text inside an element the caller opened.
    SvgWriter& Words(std::string_view text);

  private:
    std::string& out_;
};

// An A4 page in the SVG's units (96 per inch), and its margin.
inline constexpr double kPageWidth = 793.7;
inline constexpr double kPageHeight = 1122.5;
inline constexpr double kMargin = 40;

// The page's opening: its size, its title, a white sheet, and a group that
// draws in `ink` until the page closes it with "</g></svg>".
void OpenA4Page(SvgWriter& svg, std::string_view title, std::string_view ink);

}  // namespace ephem
