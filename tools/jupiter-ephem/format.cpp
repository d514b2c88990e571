// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/message_text.h"
#include "core/satellites.h"
#include "core/weather.h"
#include "tools/jupiter-ephem/columns.h"

namespace ephem {

using simulator::CivilTime;
using simulator::FromSeconds;

namespace {

constexpr int kTableDecimals = 2;  // what a reader of the table compares

// Table columns, in characters.
constexpr int kDateWidth = 10;
constexpr int kClockWidth = 8;
constexpr int kOffsetWidth = 7;
constexpr int kAltitudeWidth = 7;
constexpr int kObservationWidth = 26;  // "non (jour, sous l'horizon)"
constexpr std::string_view kGap = "  ";
constexpr std::string_view kBadWeatherText = "mauvais temps";
// With a seed the rows are nights of day steps, observed at any hour.
constexpr std::string_view kDayStepObservationHeading = "Observation (1 jour / pas)";

void AppendDate(std::string& out, const CivilTime& time) {
    char text[10];
    out.append(text, simulator::WriteDate(text, time));
}

void AppendClock(std::string& out, const CivilTime& time) {
    char text[8];
    out.append(text, simulator::WriteClock(text, time));
}

// Pads on one side up to `width` as DisplayWidth measures it, not in bytes, since a UTF-8 text can
// have more bytes than columns. A text wider than its column is written whole and pushes the rest
// of the line to the right.
void AppendPadded(std::string& out, std::string_view text, int width, bool right_aligned) {
    const int padding = std::max(0, width - static_cast<int>(simulator::DisplayWidth(text)));
    if (right_aligned) {
        out.append(static_cast<std::size_t>(padding), ' ');
    }
    out.append(text);
    if (!right_aligned) {
        out.append(static_cast<std::size_t>(padding), ' ');
    }
}

// An odd padding puts its extra space on the right: 5 spaces are split into 2 and 3.
void AppendCentred(std::string& out, std::string_view text, int width) {
    const int padding = std::max(0, width - static_cast<int>(simulator::DisplayWidth(text)));
    out.append(static_cast<std::size_t>(padding / 2), ' ');
    out.append(text);
    out.append(static_cast<std::size_t>(padding - padding / 2), ' ');
}

// An altitude of the table, signed like the simulator's "+22.93".
void AppendAltitude(std::string& out, double altitude_deg, char decimal_mark) {
    // FixedText drops the sign of a value that rounds to zero, so -0.001 gives "0.00" and then
    // "+0.00"; only a value still negative after rounding keeps its '-'.
    const FixedText text(altitude_deg, kTableDecimals, decimal_mark);
    std::string signed_text = text.view()[0] == '-' ? "" : "+";
    signed_text.append(text.view());
    AppendPadded(out, signed_text, kAltitudeWidth, true);
}

// Writes the fields of one CSV line or JSON object, each under its key. The
// line is put together in a buffer of its own and appended to the output
// in one piece (or a few, for a line of very long numbers).
class FieldWriter {
  public:
    FieldWriter(std::string& out, bool json, char separator, char decimal_mark)
        : out_(out), json_(json), separator_(separator), decimal_mark_(decimal_mark) {}

    // The field of column `Index` of the table in `row`. The column is a
    // constant here, so that its value's function and its decimals are
    // inlined into each row's code.
    template <std::size_t Index>
    void Field(const EphemerisRow& row) {
        constexpr Column kColumn = kColumns[Index];
        char* p = Open(kColumn.key);
        if constexpr (kColumn.kind == Column::Kind::kDate) {
            // The inner Quote opens the string, WriteDate returns the end of its text and the
            // outer Quote closes it there. In CSV both Quote calls return the pointer unchanged,
            // so the date stands bare.
            p = Quote(simulator::WriteDate(Quote(p), row.time));
        } else if constexpr (kColumn.kind == Column::Kind::kClock) {
            p = Quote(simulator::WriteClock(Quote(p), row.time));
        } else if constexpr (kColumn.kind == Column::Kind::kNumber) {
            p += WriteFixed<kColumn.decimals>(p, kColumn.value(row), decimal_mark_);
        } else {
            p = std::to_chars(p, p + kFieldRoom, static_cast<int>(kColumn.value(row))).ptr;
        }
        Close(p);
    }
    // The fields of the columns `Indices`, in their order.
    template <std::size_t... Indices>
    void Fields(const EphemerisRow& row, std::index_sequence<Indices...>) {
        (Field<Indices>(row), ...);
    }
    // Ends the line and hands it to the output. It must be called after the last field, since the
    // bytes still in line_ are otherwise lost.
    void Finish() {
        if (size_ + 2 > sizeof line_) {
            out_.append(line_, size_);
            size_ = 0;
        }
        char* p = line_ + size_;
        if (json_) {
            *p++ = '}';
        }
        *p++ = '\n';
        out_.append(line_, static_cast<std::size_t>(p - line_));
        size_ = 0;
    }

  private:
    // Room for one field: its key, quotes and separators, and the longest
    // fixed-decimal text (kFixedTextCapacity).
    static constexpr std::size_t kFieldRoom = 512;

    char* Quote(char* p) const {
        if (json_) {
            *p++ = '"';
        }
        return p;
    }

    // The start of the next field, after its separator or key.
    char* Open(std::string_view key) {
        // Makes room before the field is written, so that the code filling it can advance a bare
        // pointer. The buffer has 2 * 512 + 1024 = 2048 bytes, so a line is flushed early only
        // once more than 1536 are in use. The field counter is left alone, which keeps the
        // separators right across a flush.
        if (size_ + kFieldRoom > sizeof line_) {
            out_.append(line_, size_);
            size_ = 0;
        }
        char* p = line_ + size_;
        if (json_) {
            *p++ = field_ == 0 ? '{' : ',';
            *p++ = '"';
            p = std::copy(key.begin(), key.end(), p);
            *p++ = '"';
            *p++ = ':';
        } else if (field_ > 0) {
            *p++ = separator_;
        }
        ++field_;
        return p;
    }
    void Close(char* end) { size_ = static_cast<std::size_t>(end - line_); }

    std::string& out_;
    bool json_;
    char separator_;
    char decimal_mark_;
    std::size_t field_ = 0;
    std::size_t size_ = 0;  // bytes of line_ in use
    char line_[2 * kFieldRoom + 1024];
};
}  // namespace

std::string StripPicture(const std::array<double, simulator::kSatelliteCount>& x) {
    std::string strip(kStripWidth, '.');
    strip[kStripHalfWidth] = 'J';
    for (std::size_t s = 0; s < x.size(); ++s) {
        // A positive x moves left: 5.9 rounds to 6 and lands at 27 - 6 = 21, while -5.9 lands at
        // 33. An x beyond the strip is held at its end: 30 would give -3 and becomes 0.
        const int column =
            std::clamp(kStripHalfWidth - simulator::RoundHalfEven(x[s]), 0, kStripWidth - 1);
        if (column == kStripHalfWidth) {
            continue;
        }
        char& cell = strip[static_cast<std::size_t>(column)];
        // The first satellite in a cell leaves its digit; a later one finds something other than a
        // dot and writes '*', which a third leaves as it is.
        cell = cell == '.' ? static_cast<char>('1' + s) : '*';
    }
    return strip;
}

// The double reason is tested first, since either single test would also match it. The views point
// at string literals and stay valid for the whole run.
std::string_view ObservationText(bool is_daytime, bool jupiter_hidden) {
    if (is_daytime && jupiter_hidden) {
        return "non (jour, sous l'horizon)";
    }
    if (is_daytime) {
        return "non (jour)";
    }
    if (jupiter_hidden) {
        return "non (sous l'horizon)";
    }
    return "oui";
}

// With the decimal comma the separator becomes ';', so that a CSV number such as 1,5 stays one
// field. JSON ignores the request, as its syntax fixes both characters.
RowFormatter::RowFormatter(OutputFormat format, bool decimal_comma, bool weather)
    : format_(format),
      separator_(decimal_comma && format != OutputFormat::kJson ? ';' : ','),
      decimal_mark_(decimal_comma && format != OutputFormat::kJson ? ',' : '.'),
      weather_(weather) {}

void RowFormatter::AppendHeader(std::string& out) const {
    if (format_ == OutputFormat::kJson) {
        return;
    }
    if (format_ == OutputFormat::kCsv) {
        // Without weather the header stops before kWeatherColumn, as AppendRow does with the
        // values. Both rely on the weather column being the last one in kColumns.
        const std::size_t count = weather_ ? kColumns.size() : kWeatherColumn;
        for (std::size_t i = 0; i < count; ++i) {
            out.append(kColumns[i].key).append(1, i + 1 < count ? separator_ : '\n');
        }
        return;
    }
    constexpr int kOffsetsWidth =
        simulator::kSatelliteCount * kOffsetWidth + (simulator::kSatelliteCount - 1);
    constexpr int kAltitudesWidth = 2 * kAltitudeWidth + 1;
    // The first title line skips the date, the clock and the gap after each: 10 + 8 + 2 * 2 = 22
    // columns.
    const int lead = kDateWidth + kClockWidth + 2 * static_cast<int>(kGap.size());

    std::string line(static_cast<std::size_t>(lead), ' ');
    AppendCentred(line, "X (rayons de Jupiter)", kOffsetsWidth);
    line.append(kGap);
    AppendCentred(line, "Hauteur (°)", kAltitudesWidth);
    line.append(kGap);
    line.append(static_cast<std::size_t>(kObservationWidth), ' ');
    line.append(kGap);
    AppendCentred(line, "Position des satellites", kStripWidth);
    // Centring the last title leaves spaces at the end of the line; they are cut here.
    line.erase(line.find_last_not_of(' ') + 1);
    out.append(line).append("\n");

    AppendPadded(out, "Date", kDateWidth, false);
    out.append(kGap);
    AppendPadded(out, "Heure", kClockWidth, false);
    out.append(kGap);
    for (std::size_t s = 0; s < simulator::kSatelliteNames.size(); ++s) {
        out.append(s == 0 ? "" : " ");
        AppendPadded(out, simulator::kSatelliteNames[s].numeral, kOffsetWidth, true);
    }
    out.append(kGap);
    AppendPadded(out, "Soleil", kAltitudeWidth, true);
    out += ' ';
    AppendPadded(out, "Jupiter", kAltitudeWidth, true);
    out.append(kGap);
    AppendPadded(out, weather_ ? kDayStepObservationHeading : "Observation", kObservationWidth,
                 false);
    out.append(kGap);
    // "Ouest" takes columns 0 to 4, the J stands at 27 and "Est" takes 52 to 54, above the cells
    // that StripPicture fills.
    std::string strip_header(kStripWidth, ' ');
    strip_header.replace(0, 5, "Ouest");
    strip_header[kStripHalfWidth] = 'J';
    strip_header.replace(kStripWidth - 3, 3, "Est");
    out.append(strip_header).append("\n");
}

void RowFormatter::AppendRow(const EphemerisRow& row, std::string& out) const {
    if (format_ == OutputFormat::kTable) {
        AppendDate(out, row.time);
        out.append(kGap);
        AppendClock(out, row.time);
        out.append(kGap);
        for (std::size_t s = 0; s < row.x.size(); ++s) {
            out.append(s == 0 ? "" : " ");
            AppendPadded(out, FixedText(row.x[s], kTableDecimals, decimal_mark_).view(),
                         kOffsetWidth, true);
        }
        out.append(kGap);
        AppendAltitude(out, row.sun.altitude_deg, decimal_mark_);
        out += ' ';
        AppendAltitude(out, row.jupiter.altitude_deg, decimal_mark_);
        out.append(kGap);
        // A lost night replaces the reason read from the sky. A row without a weather value counts
        // as not lost.
        const bool lost = weather_ && row.bad_weather.value_or(false);
        AppendPadded(out,
                     lost ? kBadWeatherText : ObservationText(row.is_daytime, row.jupiter_hidden),
                     kObservationWidth, false);
        out.append(kGap);
        out.append(StripPicture(row.x));
        out += '\n';
        return;
    }

    FieldWriter field(out, format_ == OutputFormat::kJson, separator_, decimal_mark_);
    field.Fields(row, std::make_index_sequence<kWeatherColumn>());
    if (weather_) {
        field.Field<kWeatherColumn>(row);
    }
    field.Finish();
}

// The weather drawn here follows config.weather_seed, while the column that shows it follows
// weather_, so the caller must build the formatter with weather set exactly when the config has a
// seed.
void RowFormatter::AppendRows(const Config& config, std::int64_t first_row, std::int64_t row_count,
                              std::string& out) const {
    std::optional<simulator::DayStepNights> nights;
    if (config.weather_seed) {
        // The sequence is started for first_row and then asked once per row, in order. Skipping or
        // repeating a call in the loop would shift the weather of the rows after it.
        nights.emplace(*config.weather_seed, static_cast<std::uint64_t>(first_row));
    }
    for (std::int64_t i = first_row; i < first_row + row_count; ++i) {
        // Each instant is computed from the start of the run, not from the row before, so a block
        // can begin at any row: with a step of 3600, row 5 is at from_seconds + 18000.
        EphemerisRow row = ComputeRow(FromSeconds(config.from_seconds + i * config.step_seconds));
        if (nights) {
            TakeDayStepNight(row, nights->NextIsLost());
        }
        AppendRow(row, out);
    }
}

}  // namespace ephem
