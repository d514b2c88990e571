// SPDX-License-Identifier: GPL-3.0-or-later
// The three outputs of jupiter-ephem: an aligned French table to read, CSV
// for spreadsheets and one JSON object per line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fixed_decimals.h"
#include "tools/jupiter-ephem/options.h"
#include "tools/jupiter-ephem/row.h"

namespace ephem {

using simulator::FixedText;
using simulator::kFixedTextCapacity;
using simulator::WriteFixed;

// The strip under the simulator's field on one line: one character per
// radius of Jupiter, "J" in the middle, satellites 1..4 at
// centre - round(x), so that a positive x (left in the field, west) is on
// the left; "*" where several satellites share a column. A satellite in
// Jupiter's own column stays hidden behind the "J".
inline constexpr int kStripHalfWidth = 27;  // the outermost satellite reaches 26.6 radii
inline constexpr int kStripWidth = 2 * kStripHalfWidth + 1;
std::string StripPicture(const std::array<double, simulator::kSatelliteCount>& x);

// Whether Jupiter can be observed, and otherwise why: "oui", "non (jour)",
// "non (sous l'horizon)" or "non (jour, sous l'horizon)".
std::string_view ObservationText(bool is_daytime, bool jupiter_hidden);

class RowFormatter {
  public:
    // `weather`: the run has a weather seed, so the rows carry the weather
    // column (CSV, JSON) and "mauvais temps" in the table's observation
    // column.
    RowFormatter(OutputFormat format, bool decimal_comma, bool weather = false);

    // The header lines of the table or the CSV; nothing for JSON.
    void AppendHeader(std::string& out) const;
    void AppendRow(const EphemerisRow& row, std::string& out) const;

    // Rows first_row .. first_row + row_count - 1 of a run, each computed
    // from its exact instant, with the weather of its night when the run has
    // a seed.
    void AppendRows(const Config& config, std::int64_t first_row, std::int64_t row_count,
                    std::string& out) const;

  private:
    OutputFormat format_;
    char separator_;
    char decimal_mark_;
    bool weather_;
};

}  // namespace ephem
