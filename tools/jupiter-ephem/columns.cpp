// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/columns.h"

#include <algorithm>

namespace ephem {
namespace {

// The array below needs its size as a constant; this predicate must match the loop's test, or
// entries would overflow or end in blanks.
constexpr std::size_t kHelpCount = static_cast<std::size_t>(std::count_if(
    kColumns.begin(), kColumns.end(), [](const Column& c) { return !c.help.names.empty(); }));

constexpr auto kColumnHelp = [] {
    std::array<simulator::HelpEntry, kHelpCount> entries{};
    std::size_t n = 0;
    for (const Column& column : kColumns) {
        if (!column.help.names.empty()) {
            entries[n++] = column.help;
        }
    }
    return entries;
}();

}  // namespace

// The span views static storage, so callers may keep it.
std::span<const simulator::HelpEntry> ColumnHelp() {
    return kColumnHelp;
}

}  // namespace ephem
