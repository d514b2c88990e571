// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV columns and JSON keys of jupiter-ephem, in their order: each
// one's key, how it is written, where its value comes from and what --help
// and the manual pages say of it. The header, the rows and the help are
// all read from this one table.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "app/core/command_line.h"
#include "tools/jupiter-ephem/row.h"

namespace ephem {

struct Column {
    enum class Kind { kDate, kClock, kNumber, kInteger };
    std::string_view key;
    Kind kind;
    int decimals;                          // of a kNumber
    double (*value)(const EphemerisRow&);  // of a kNumber or a kInteger
    // The help's entry for the columns from this one to the next that has
    // one: their names and what they hold. Empty on the following columns.
    simulator::HelpEntry help;
};

// The columns of every run; a run with a weather seed adds WeatherColumn().
std::span<const Column> CommonColumns();
const Column& WeatherColumn();

// The help's entries, one for each group of columns, in their order.
std::span<const simulator::HelpEntry> ColumnHelp();

}  // namespace ephem
