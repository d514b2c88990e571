// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/wasm/view_record.h"

#include <cstddef>

namespace web {
namespace {

// A wasm32 pointer fits one slot; an address from 0x80000000 up is stored as a negative number
// with the same bits.
std::int32_t Address(const void* at) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(at));
}

void WritePlace(const simulator::ControlPlace& place, std::int32_t* at) {
    at[0] = place.left;
    at[1] = place.top;
    at[2] = place.visible;
}

// Stores where the text is and its length in bytes, not a copy. The length goes along because a
// string_view need not end in a zero byte.
void WriteText(std::string_view text, std::int32_t* at) {
    at[0] = Address(text.data());
    at[1] = static_cast<std::int32_t>(text.size());
}

}  // namespace

// The record borrows the texts of `v` and the array behind `effects`, so both must stay alive and
// unchanged until the page has read it; PageView keeps them in Page for that reason.
void WriteViewRecord(const simulator::View& v, simulator::MessageId box,
                     std::span<const std::int32_t> effects, ViewRecord& r) {
    r[kSlotField] = static_cast<std::int32_t>(v.field);
    for (std::size_t s = 0; s < v.squares.size(); ++s) {
        // Square s = 2 starts 2 * kSquareSlots after kSlotSquares: WritePlace fills its slots 0 to
        // 2, the fill goes in slot 3.
        std::int32_t* square = &r[kSlotSquares + kSquareSlots * static_cast<int>(s)];
        WritePlace(v.squares[s].place, square);
        square[3] = static_cast<std::int32_t>(v.squares[s].fill);
    }
    WritePlace(v.jupiter, &r[kSlotJupiter]);
    for (std::size_t s = 0; s < v.strip_marks.size(); ++s) {
        r[kSlotStripMarks + s] = v.strip_marks[s];
    }
    r[kSlotTrackingOn] = v.tracking == simulator::TrackingCaption::kOn;
    r[kSlotChronoStop] = v.chrono_button == simulator::ChronoCaption::kStop;
    r[kSlotChronoKind] = static_cast<std::int32_t>(v.chrono_text.kind);
    r[kSlotChronoWrites] = static_cast<std::int32_t>(v.chrono_text.writes);
    WriteText(v.chrono_text.seconds, &r[kSlotChronoSecondsAt]);
    r[kSlotNextDayShown] = v.next_day_shown;
    r[kSlotRealTimeChecked] = v.real_time_checked;
    r[kSlotDayStepsChecked] = v.day_steps_checked;
    for (std::size_t t = 0; t < v.timers.size(); ++t) {
        r[kSlotTimers + t] = v.timers[t];
    }
    r[kSlotTitleWritten] = v.title.written;
    r[kSlotTitleToday] = v.title.today;
    WriteText(v.title.date_text, &r[kSlotTitleDateTextAt]);
    const simulator::CivilTime& c = v.title.clock;
    const int clock[] = {c.year, c.month, c.day, c.hour, c.minute, c.second};
    for (std::size_t i = 0; i < std::size(clock); ++i) {
        r[kSlotTitleClock + i] = clock[i];
    }
    r[kSlotBox] = static_cast<std::int32_t>(box);
    // kNone is tested first, so KindOf is asked only about a real box; with no box the slot is 0.
    r[kSlotBoxInformation] = box != simulator::MessageId::kNone &&
                             simulator::KindOf(box) == simulator::BoxKind::kInformation;
    // When there are no effects the count is 0 and the address, null or not, must not be read
    // through.
    r[kSlotEffectsAt] = Address(effects.data());
    r[kSlotEffectCount] = static_cast<std::int32_t>(effects.size());
}

}  // namespace web
