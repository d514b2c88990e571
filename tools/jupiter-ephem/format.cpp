// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "app/core/satellites.h"
#include "app/core/weather.h"

namespace ephem {
namespace {

// Decimals of each kind of column in CSV and JSON.
constexpr int kJulianDateDecimals = 8;
constexpr int kOffsetDecimals = 6;  // Jupiter radii
constexpr int kSkyDecimals = 9;     // hours, degrees, AU
constexpr int kTableDecimals = 2;   // what a reader of the table compares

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

void AppendDigits(std::string& out, int value, int width) {
    char text[8];
    for (int i = width - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(text, static_cast<std::size_t>(width));
}

void AppendDate(std::string& out, const CivilTime& time) {
    AppendDigits(out, time.year, 4);
    out += '-';
    AppendDigits(out, time.month, 2);
    out += '-';
    AppendDigits(out, time.day, 2);
}

void AppendClock(std::string& out, const CivilTime& time) {
    AppendDigits(out, time.hour, 2);
    out += ':';
    AppendDigits(out, time.minute, 2);
    out += ':';
    AppendDigits(out, time.second, 2);
}

// Characters on screen of a UTF-8 text.
int DisplayWidth(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void AppendPadded(std::string& out, std::string_view text, int width, bool right_aligned) {
    const int padding = std::max(0, width - DisplayWidth(text));
    if (right_aligned) {
        out.append(static_cast<std::size_t>(padding), ' ');
    }
    out.append(text);
    if (!right_aligned) {
        out.append(static_cast<std::size_t>(padding), ' ');
    }
}

void AppendCentred(std::string& out, std::string_view text, int width) {
    const int padding = std::max(0, width - DisplayWidth(text));
    out.append(static_cast<std::size_t>(padding / 2), ' ');
    out.append(text);
    out.append(static_cast<std::size_t>(padding - padding / 2), ' ');
}

// An altitude of the table, signed like the simulator's "+22.93".
void AppendAltitude(std::string& out, double altitude_deg, char decimal_mark) {
    const FixedText text(altitude_deg, kTableDecimals, decimal_mark);
    std::string signed_text = text.view()[0] == '-' ? "" : "+";
    signed_text.append(text.view());
    AppendPadded(out, signed_text, kAltitudeWidth, true);
}

// The CSV columns and JSON keys, in their order.
constexpr std::string_view kKeys[] = {"date",        "time",
                                      "jd",          "x1",
                                      "x2",          "x3",
                                      "x4",          "y1",
                                      "y2",          "y3",
                                      "y4",          "dx1",
                                      "dx2",         "dx3",
                                      "dx4",         "sun_ra",
                                      "sun_dec",     "sun_alt",
                                      "jupiter_ra",  "jupiter_dec",
                                      "jupiter_alt", "jupiter_earth_dist",
                                      "daytime",     "jupiter_hidden",
                                      "sun_lon",     "sun_lat",
                                      "sun_dist",    "jupiter_lon",
                                      "jupiter_lat", "jupiter_dist",
                                      "weather"};
// The last key is written only by runs with a weather seed.
constexpr std::size_t kKeysWithoutWeather = std::size(kKeys) - 1;

// Writes the fields of one CSV line or JSON object, each under its key. The
// line is put together in a buffer of its own and appended to the output
// in one piece (or a few, for a line of very long numbers).
class FieldWriter {
  public:
    FieldWriter(std::string& out, bool json, char separator, char decimal_mark)
        : out_(out), json_(json), separator_(separator), decimal_mark_(decimal_mark) {}

    void Date(const CivilTime& time) {
        char* p = Open();
        p = Quote(p);
        p = WriteDigits(p, time.year, 4);
        *p++ = '-';
        p = WriteDigits(p, time.month, 2);
        *p++ = '-';
        p = WriteDigits(p, time.day, 2);
        Close(Quote(p));
    }
    void Clock(const CivilTime& time) {
        char* p = Open();
        p = Quote(p);
        p = WriteDigits(p, time.hour, 2);
        *p++ = ':';
        p = WriteDigits(p, time.minute, 2);
        *p++ = ':';
        p = WriteDigits(p, time.second, 2);
        Close(Quote(p));
    }
    void Number(double value, int decimals) {
        char* p = Open();
        Close(p + WriteFixed(p, value, decimals, decimal_mark_));
    }
    void Integer(int value) {
        char* p = Open();
        Close(std::to_chars(p, p + kFieldRoom, value).ptr);
    }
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

    static char* WriteDigits(char* p, int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        return p + width;
    }
    char* Quote(char* p) const {
        if (json_) {
            *p++ = '"';
        }
        return p;
    }

    // The start of the next field, after its separator or key.
    char* Open() {
        if (size_ + kFieldRoom > sizeof line_) {
            out_.append(line_, size_);
            size_ = 0;
        }
        char* p = line_ + size_;
        if (json_) {
            *p++ = field_ == 0 ? '{' : ',';
            *p++ = '"';
            const std::string_view key = kKeys[field_];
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
        const int column =
            std::clamp(kStripHalfWidth - simulator::RoundHalfEven(x[s]), 0, kStripWidth - 1);
        if (column == kStripHalfWidth) {
            continue;
        }
        char& cell = strip[static_cast<std::size_t>(column)];
        cell = cell == '.' ? static_cast<char>('1' + s) : '*';
    }
    return strip;
}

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
        const std::size_t keys = weather_ ? std::size(kKeys) : kKeysWithoutWeather;
        for (std::size_t i = 0; i < keys; ++i) {
            if (i > 0) {
                out += separator_;
            }
            out.append(kKeys[i]);
        }
        out += '\n';
        return;
    }
    constexpr int kOffsetsWidth =
        simulator::kSatelliteCount * kOffsetWidth + (simulator::kSatelliteCount - 1);
    constexpr int kAltitudesWidth = 2 * kAltitudeWidth + 1;
    const int lead = kDateWidth + kClockWidth + 2 * static_cast<int>(kGap.size());

    std::string line(static_cast<std::size_t>(lead), ' ');
    AppendCentred(line, "X (rayons de Jupiter)", kOffsetsWidth);
    line.append(kGap);
    AppendCentred(line, "Hauteur (°)", kAltitudesWidth);
    line.append(kGap);
    line.append(static_cast<std::size_t>(kObservationWidth), ' ');
    line.append(kGap);
    AppendCentred(line, "Position des satellites", kStripWidth);
    line.erase(line.find_last_not_of(' ') + 1);
    out.append(line).append("\n");

    AppendPadded(out, "Date", kDateWidth, false);
    out.append(kGap);
    AppendPadded(out, "Heure", kClockWidth, false);
    out.append(kGap);
    constexpr std::array<std::string_view, simulator::kSatelliteCount> kNumerals = {"I", "II",
                                                                                    "III", "IV"};
    for (std::size_t s = 0; s < kNumerals.size(); ++s) {
        out.append(s == 0 ? "" : " ");
        AppendPadded(out, kNumerals[s], kOffsetWidth, true);
    }
    out.append(kGap);
    AppendPadded(out, "Soleil", kAltitudeWidth, true);
    out += ' ';
    AppendPadded(out, "Jupiter", kAltitudeWidth, true);
    out.append(kGap);
    AppendPadded(out, weather_ ? kDayStepObservationHeading : "Observation", kObservationWidth,
                 false);
    out.append(kGap);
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
    field.Date(row.time);
    field.Clock(row.time);
    field.Number(row.julian_date, kJulianDateDecimals);
    for (const double x : row.x) {
        field.Number(x, kOffsetDecimals);
    }
    for (const double y : row.y) {
        field.Number(y, kOffsetDecimals);
    }
    for (const int dx : row.moon_dx) {
        field.Integer(dx);
    }
    for (const BodyColumns* body : {&row.sun, &row.jupiter}) {
        field.Number(body->right_ascension_h, kSkyDecimals);
        field.Number(body->declination_deg, kSkyDecimals);
        field.Number(body->altitude_deg, kSkyDecimals);
    }
    field.Number(row.jupiter_earth_distance_au, kSkyDecimals);
    field.Integer(row.is_daytime ? 1 : 0);
    field.Integer(row.jupiter_hidden ? 1 : 0);
    for (const EclipticColumns* position : {&row.sun_geocentric, &row.jupiter_heliocentric}) {
        field.Number(position->longitude_deg, kSkyDecimals);
        field.Number(position->latitude_deg, kSkyDecimals);
        field.Number(position->distance_au, kSkyDecimals);
    }
    if (weather_) {
        field.Integer(row.bad_weather.value_or(false) ? 1 : 0);
    }
    field.Finish();
}

void RowFormatter::AppendRows(const Config& config, std::int64_t first_row, std::int64_t row_count,
                              std::string& out) const {
    std::optional<simulator::DayStepNights> nights;
    if (config.weather_seed) {
        nights.emplace(*config.weather_seed, static_cast<std::uint64_t>(first_row));
    }
    for (std::int64_t i = first_row; i < first_row + row_count; ++i) {
        EphemerisRow row = ComputeRow(FromSeconds(config.from_seconds + i * config.step_seconds));
        if (nights) {
            TakeDayStepNight(row, nights->NextIsLost());
        }
        AppendRow(row, out);
    }
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// value x 10^decimals rounded to an integer, when that is certain: the
// product carries at most half a unit in its last place of error, so a
// fraction farther than one unit from one half rounds as the exact product
// would. Nearer to a tie, or too large, the caller takes the exact path.
bool RoundScaled(double value, int decimals, std::int64_t& rounded) {
    const double scaled = value * kPowersOfTen[decimals];
    if (!(std::fabs(scaled) < 0x1p52)) {
        return false;
    }
    // The floor, through the integer conversion, which is exact below 2^52.
    std::int64_t below = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(below) > scaled) {
        --below;
    }
    const double fraction = scaled - static_cast<double>(below);  // exact below 2^52
    const double unit = std::fabs(scaled) * 0x1p-52;  // at least one unit in the last place
    if (std::fabs(fraction - 0.5) <= unit) {
        return false;
    }
    rounded = below + (fraction > 0.5 ? 1 : 0);
    return true;
}

// "00" to "99": the digits of a number are written two at a time, one
// division by 100 for each pair.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
        pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

void WritePair(char* at, unsigned pair) {
    at[0] = kDigitPairs[2 * pair];
    at[1] = kDigitPairs[2 * pair + 1];
}

// Writes the last `Count` digits of `value`, zeros included, ending just
// before `end`. Below 10^9, so 32-bit arithmetic does.
template <int Count>
void WriteLastDigits(char* end, std::uint32_t value) {
    for (int count = Count; count >= 2; count -= 2) {
        end -= 2;
        WritePair(end, value % 100);
        value /= 100;
    }
    if constexpr (Count % 2 == 1) {
        end[-1] = static_cast<char>('0' + value);
    }
}

// Count of the digits of `value`, at least one.
int DigitCount(std::uint64_t value) {
    int count = 1;
    for (; value >= 100; value /= 100) {
        count += 2;
    }
    return value >= 10 ? count + 1 : count;
}

// Writes the digits of `value`, at least one, ending just before `end`.
template <typename Unsigned>
void WriteWholeDigits(char* end, Unsigned value) {
    while (value >= 100) {
        end -= 2;
        WritePair(end, static_cast<unsigned>(value % 100));
        value /= 100;
    }
    if (value >= 10) {
        WritePair(end - 2, static_cast<unsigned>(value));
    } else {
        end[-1] = static_cast<char>('0' + value);
    }
}

// |rounded| as digits with the decimal mark before its last `Decimals`
// digits, written at `dest`; returns the length. The number of decimals is a
// constant here, so that the divisions by powers of ten become
// multiplications.
template <int Decimals>
std::size_t WriteScaled(char* dest, std::int64_t rounded, char decimal_mark) {
    static_assert(Decimals >= 0 && Decimals <= 9);
    constexpr std::uint64_t kScale = static_cast<std::uint64_t>(kPowersOfTen[Decimals]);
    const bool negative = rounded < 0;
    const std::uint64_t digits =
        negative ? 0 - static_cast<std::uint64_t>(rounded) : static_cast<std::uint64_t>(rounded);
    const std::uint64_t whole = digits / kScale;
    char* p = dest;
    if (negative) {
        *p++ = '-';
    }
    p += DigitCount(whole);
    if (whole <= 0xFFFFFFFFu) {
        WriteWholeDigits(p, static_cast<std::uint32_t>(whole));
    } else {
        WriteWholeDigits(p, whole);
    }
    if constexpr (Decimals > 0) {
        *p++ = decimal_mark;
        p += Decimals;
        WriteLastDigits<Decimals>(p, static_cast<std::uint32_t>(digits - whole * kScale));
    }
    return static_cast<std::size_t>(p - dest);
}

}  // namespace

std::size_t WriteFixed(char* dest, double value, int decimals, char decimal_mark) {
    std::int64_t rounded = 0;
    if (decimals >= 0 && decimals < static_cast<int>(std::size(kPowersOfTen)) &&
        RoundScaled(value, decimals, rounded)) {
        switch (decimals) {
            case 0:
                return WriteScaled<0>(dest, rounded, decimal_mark);
            case 1:
                return WriteScaled<1>(dest, rounded, decimal_mark);
            case 2:
                return WriteScaled<2>(dest, rounded, decimal_mark);
            case 3:
                return WriteScaled<3>(dest, rounded, decimal_mark);
            case 4:
                return WriteScaled<4>(dest, rounded, decimal_mark);
            case 5:
                return WriteScaled<5>(dest, rounded, decimal_mark);
            case 6:
                return WriteScaled<6>(dest, rounded, decimal_mark);
            case 7:
                return WriteScaled<7>(dest, rounded, decimal_mark);
            case 8:
                return WriteScaled<8>(dest, rounded, decimal_mark);
            default:
                return WriteScaled<9>(dest, rounded, decimal_mark);
        }
    }
    const auto result =
        std::to_chars(dest, dest + kFixedTextCapacity, value, std::chars_format::fixed, decimals);
    std::size_t size = static_cast<std::size_t>(result.ptr - dest);
    if (size > 0 && dest[0] == '-' &&
        std::all_of(dest + 1, dest + size, [](char c) { return c == '0' || c == '.'; })) {
        std::copy(dest + 1, dest + size, dest);
        --size;
    }
    if (decimal_mark != '.') {
        std::replace(dest, dest + size, '.', decimal_mark);
    }
    return size;
}

FixedText::FixedText(double value, int decimals, char decimal_mark)
    : size(WriteFixed(text, value, decimals, decimal_mark)) {}

}  // namespace ephem
