// SPDX-License-Identifier: GPL-3.0-or-later
// The View as the page reads it: one record of 32-bit integers in the
// module's memory, read through a typed array with no parsing. Texts are a
// pointer and a length in bytes of UTF-8. The slots' offsets go to the
// page's script with its other generated constants.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/simulator.h"

namespace web {

// A place is left, top, visible; a square is its place, then its fill.
inline constexpr int kSquareSlots = 4;

// The slots, in the record's order.
enum ViewSlot : int {
    kSlotField,
    kSlotSquares,  // kSatelliteCount squares of kSquareSlots each
    kSlotJupiter = kSlotSquares + simulator::kSatelliteCount * kSquareSlots,  // a place
    kSlotStripMarks = kSlotJupiter + 3,  // kSatelliteCount lefts
    kSlotTrackingOn = kSlotStripMarks + simulator::kSatelliteCount,
    kSlotChronoStop,
    kSlotChronoKind,
    kSlotChronoWrites,
    kSlotChronoSecondsAt,
    kSlotChronoSecondsLength,
    kSlotNextDayShown,
    kSlotRealTimeChecked,
    kSlotDayStepsChecked,
    kSlotTimers,  // kTimerCount flags
    kSlotTitleWritten = kSlotTimers + simulator::kTimerCount,
    kSlotTitleToday,
    kSlotTitleDateTextAt,
    kSlotTitleDateTextLength,
    kSlotTitleClock,  // year, month, day, hour, minute, second
    kSlotBox = kSlotTitleClock + 6,
    kSlotBoxInformation,
    kSlotEffectsAt,  // the effects asked since the last record, as 32-bit integers
    kSlotEffectCount,
    kViewSlotCount,
};

using ViewRecord = std::array<std::int32_t, kViewSlotCount>;

// The slots' names as the page's script knows them.
struct NamedSlot {
    std::string_view name;
    int slot;
};
inline constexpr NamedSlot kNamedSlots[] = {
    {"field", kSlotField},
    {"squares", kSlotSquares},
    {"squareSlots", kSquareSlots},
    {"jupiter", kSlotJupiter},
    {"stripMarks", kSlotStripMarks},
    {"trackingOn", kSlotTrackingOn},
    {"chronoStop", kSlotChronoStop},
    {"chronoKind", kSlotChronoKind},
    {"chronoWrites", kSlotChronoWrites},
    {"chronoSecondsAt", kSlotChronoSecondsAt},
    {"chronoSecondsLength", kSlotChronoSecondsLength},
    {"nextDayShown", kSlotNextDayShown},
    {"realTimeChecked", kSlotRealTimeChecked},
    {"dayStepsChecked", kSlotDayStepsChecked},
    {"timers", kSlotTimers},
    {"titleWritten", kSlotTitleWritten},
    {"titleToday", kSlotTitleToday},
    {"titleDateTextAt", kSlotTitleDateTextAt},
    {"titleDateTextLength", kSlotTitleDateTextLength},
    {"titleClock", kSlotTitleClock},
    {"box", kSlotBox},
    {"boxInformation", kSlotBoxInformation},
    {"effectsAt", kSlotEffectsAt},
    {"effectCount", kSlotEffectCount},
    {"count", kViewSlotCount},
};

// Fills `record` from `view`, the pending box and `effects`. The texts'
// pointers point into `view` and the effects' into `effects`, which must
// outlive the page's reading; pointers are 32-bit in the module.
void WriteViewRecord(const simulator::View& view, simulator::MessageId box,
                     std::span<const std::int32_t> effects, ViewRecord& record);

}  // namespace web
