// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/notebook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "astro/timlib.h"
#include "core/fixed_decimals.h"
#include "core/simulator.h"
#include "core/weather.h"

namespace simulator::notebook {
namespace {

// Keeps the pupils' table of nights and turns it into CSV and back. Follow and RecordNow both ask
// CurrentNight what the machine shows and append a row to nights_; the setters then fill that
// row's cells through Cell, which checks the indices. ToCsv and FromCsv share HeaderFields, the
// column constants and the small text functions, so a change to one of those words or to the
// column order alters writing and reading together. FromCsv builds a separate notebook and hands
// it back only when every line has passed. Distances stay in the unit typed, and radii are worked
// out on demand by SignedRadii.
constexpr std::size_t kTimer2 = 1;  // the pending start of "1 jour / pas"
constexpr double kSecondsPerDayF = 86400.0;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The satellite's numeral, "I" to "IV".
std::string_view Numeral(std::size_t satellite) {
    // Indexes without a check, so the caller must stay below kSatelliteCount, as the loops here
    // do.
    return kSatelliteNames[satellite].numeral;
}

// A Julian date held in a double carries a fraction of a day that is seldom exact, so the product
// is rounded to the nearest whole second. Truncating could turn 21:00:00 into 20:59:59, and
// Follow, which compares instants for equality, would take it for another night.
CivilTime InstantOfJulianDate(double julian_date) {
    const double seconds = std::round((julian_date - astro::kMjdToJd) * kSecondsPerDayF);
    return FromSeconds(static_cast<std::int64_t>(seconds));
}

}  // namespace

// Seconds go through pixels first: 14 s of drift is 14 * 5 = 70 pixels, and 70 / 7 = 10 radii.
// Likewise 35 pixels give 5 radii.
double RadiiOf(double distance, Unit unit) {
    switch (unit) {
        case Unit::kRadii:
            return distance;
        case Unit::kPixels:
            return distance / kPixelsPerRadius;
        case Unit::kSeconds:
            return distance * kPixelsPerSecond / kPixelsPerRadius;
    }
    return distance;
}

std::optional<double> SignedRadii(const Measure& measure) {
    // A distance without a side has no sign, so it gives no x, not a positive one. A typed 0 on
    // the east side gives -0.0, which DecimalComma later writes as "0".
    if (measure.side == Side::kNone || !measure.distance) {
        return std::nullopt;
    }
    const double radii = RadiiOf(*measure.distance, measure.unit);
    return measure.side == Side::kWest ? radii : -radii;
}

// ---- Following the machine --------------------------------------------------

std::optional<Night> CurrentNight(Simulator& machine) {
    const View& view = machine.view();
    // While a box is pending or the title has not been written yet, there is no night to note, in
    // either mode.
    if (machine.PendingBox() != MessageId::kNone || !view.title.written) {
        return std::nullopt;
    }
    const SimulatorState& state = machine.state();
    Night night;
    if (view.day_steps_checked) {
        if (view.timers[kTimer2]) {
            return std::nullopt;  // still the previous mode's instant
        }
        night.instant = InstantOfJulianDate(state.JulianDate);
        // The same JupiterHidden flag reads differently in the two modes: in day steps it means a
        // night lost to the weather, in real time Jupiter below the horizon.
        night.sky = state.JupiterHidden ? Sky::kBadWeather : Sky::kClear;
    } else {
        night.instant = view.title.clock;
        // Daytime is tested first, so when the Sun is up and Jupiter is hidden as well, the row
        // says daytime.
        night.sky = state.IsDaytime       ? Sky::kDaytime
                    : state.JupiterHidden ? Sky::kJupiterDown
                                          : Sky::kClear;
    }
    return night;
}

// To the minute: a group's instant is chosen to the minute, and a slow
// start-up may read its clock a second after it.
GroupKey KeyOfNewMachine(Simulator& machine) {
    CivilTime start = machine.LastReading();
    // GroupKey is compared whole, seconds included, so a start read at 21:00:01 and not brought
    // back to 21:00:00 would make FromCsv refuse the group's own file.
    start.second = 0;
    return {machine.state().Weather.seed(), start};
}

std::size_t Notebook::Append(const Night& night) {
    nights_.push_back(night);
    return nights_.size() - 1;
}

// Can be called after every input, because a night already in the notebook adds nothing. In real
// time it returns at once: there, rows come only from RecordNow.
bool Notebook::Follow(Simulator& machine) {
    if (!machine.view().day_steps_checked) {
        return false;
    }
    const std::optional<Night> now = CurrentNight(machine);
    if (!now) {
        return false;
    }
    // The whole notebook is searched, not just the last row, and only the instant counts. A row
    // whose measures are already typed is therefore still recognised, as are rows that came from
    // an imported file.
    const bool known = std::any_of(nights_.begin(), nights_.end(),
                                   [&](const Night& n) { return n.instant == now->instant; });
    if (known) {
        return false;
    }
    Append(*now);
    return true;
}

std::optional<std::size_t> Notebook::RecordNow(Simulator& machine) {
    const std::optional<Night> now = CurrentNight(machine);
    if (!now) {
        return std::nullopt;
    }
    // Unlike Follow, only the last row is compared. Asking twice at the same instant gives back
    // the same index, while an equal instant further up does not prevent a new row.
    if (!nights_.empty() && nights_.back().instant == now->instant) {
        return nights_.size() - 1;
    }
    return Append(*now);
}

// The pointer leads into nights_, and Append may move that storage, so use it at once and do not
// keep it across an added row. Null means an index out of range, which the callers turn into no
// change.
Measure* Notebook::Cell(std::size_t night, std::size_t satellite) {
    if (night >= nights_.size() || satellite >= kSatelliteCount) {
        return nullptr;
    }
    return &nights_[night].measures[satellite];
}

void Notebook::SetSide(std::size_t night, std::size_t satellite, Side side) {
    if (Measure* cell = Cell(night, satellite)) {
        cell->side = side;
    }
}

void Notebook::SetUnit(std::size_t night, std::size_t satellite, Unit unit) {
    if (Measure* cell = Cell(night, satellite)) {
        cell->unit = unit;
    }
}

bool Notebook::SetDistance(std::size_t night, std::size_t satellite, std::string_view text) {
    Measure* cell = Cell(night, satellite);
    if (!cell) {
        return false;
    }
    // ParseDistance returns none both for blank text and for unreadable text, so the two are told
    // apart here: blank text clears the cell, while "abc" returns false and leaves the old
    // distance in place.
    const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
    const std::optional<double> distance = ParseDistance(text);
    if (!blank && !distance) {
        return false;
    }
    cell->distance = distance;
    return true;
}

// The side is left as the pupil set it, since the chronometer gives only a duration.
bool Notebook::TakeChrono(std::size_t night, std::size_t satellite, const Simulator& machine) {
    const ChronoText& chrono = machine.view().chrono_text;
    Measure* cell = Cell(night, satellite);
    if (!cell || chrono.kind != ChronoText::Kind::kElapsed) {
        return false;
    }
    // The reading the pupil sees, to the thousandth.
    const std::optional<double> seconds = ParseDistance(chrono.seconds);
    if (!seconds) {
        return false;
    }
    // Unit and distance change together, and only once the reading has parsed. A new number under
    // the old unit would be converted by the wrong scale in RadiiOf.
    cell->unit = Unit::kSeconds;
    cell->distance = seconds;
    return true;
}

// A night 12 hours after the start gives 43200 / 86400 = 0.5, and one before the start gives a
// negative number.
double Notebook::DaysOf(const Night& night) const {
    return static_cast<double>(ToSeconds(night.instant) - ToSeconds(key_.start)) / kSecondsPerDayF;
}

// ---- Texts ------------------------------------------------------------------

// Digits, then at most one decimal mark and digits: the value is the
// digits as a whole number over a power of ten, one correctly rounded
// division (15 digits at most keep both exact).
std::optional<double> ParseDistance(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view number = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // For "12,5" the digits run up to 125 while decimals goes from -1 to 0 at the mark and to 1
    // after the 5, giving 125 / 10 = 12.5.
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = -1;  // none before the mark
    for (const char c : number) {
        if (c == ',' || c == '.') {
            // Refuses a second mark and a mark with no digit before it: "1,2,3" and ",5" give
            // none, whereas "3," is read as 3.
            if (decimals >= 0 || count == 0) {
                return std::nullopt;
            }
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            // Leading zeros count too. The limit keeps the whole number below 2^53, where a double
            // is still exact, and keeps decimals within the table of powers below.
            if (++count > 15) {
                return std::nullopt;
            }
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += decimals >= 0 ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Without a mark, decimals is still -1, and the max turns it into index 0, a division by 1.
    return static_cast<double>(digits) /
           kPowersOfTen[static_cast<std::size_t>(std::max(decimals, 0))];
}

std::string DecimalComma(double value, int decimals) {
    // Written on the value's exact digits, as std::to_chars writes them but
    // without its tables (the page's module has none) nor, unlike printf,
    // the C library's locale.
    std::string text(FixedText(value, decimals, '.').view());
    // Zeros are dropped only behind a point, otherwise "100" written with no decimals would shrink
    // to "1". "12.500" becomes "12.5", and "3.000" becomes "3." and then "3".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // Comes after the trimming, so that a small negative value written as "-0.000" has already
    // become "-0" and is caught here.
    if (text == "-0") {
        text = "0";
    }
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// FromCsv recognises a side by comparing with these same words, so changing one makes files saved
// earlier unreadable. UnitText and SkyText are bound in the same way.
std::string_view SideText(Side side) {
    switch (side) {
        case Side::kNone:
            break;
        case Side::kEast:
            return "est";
        case Side::kWest:
            return "ouest";
    }
    return "";
}

std::string_view UnitText(Unit unit) {
    switch (unit) {
        case Unit::kRadii:
            break;
        case Unit::kPixels:
            return "pixels";
        case Unit::kSeconds:
            return "secondes";
    }
    return "rayons";
}

std::string NightNumberText(std::size_t index) {
    return std::to_string(index);
}

std::string_view SkyText(Sky sky) {
    switch (sky) {
        case Sky::kClear:
            break;
        case Sky::kBadWeather:
            return "mauvais temps";
        case Sky::kDaytime:
            return "non (jour)";
        case Sky::kJupiterDown:
            return "non (sous l'horizon)";
    }
    return "oui";
}

std::string DateText(const CivilTime& t) {
    return TwoDigits(t.day) + '/' + TwoDigits(t.month) + '/' + std::to_string(t.year);
}

std::string ClockText(const CivilTime& t) {
    return FormatClock(t);
}

std::string SatelliteLabel(std::size_t satellite) {
    // The modulo wraps an index past the last satellite back into the table instead of reading
    // beyond it.
    const SatelliteName& name = kSatelliteNames[satellite % kSatelliteCount];
    return std::string(name.numeral) + "\u00a0: " + std::string(name.french);
}

// ---- CSV --------------------------------------------------------------------

namespace {

constexpr std::string_view kSeedColumn = "Graine";
constexpr std::string_view kStartColumn = "Début de la séance";
constexpr std::size_t kLeadingColumns = 5;  // Nuit .. Observation
constexpr std::size_t kColumnsPerSatellite = 4;
// With four satellites this is 5 + 4 * 4 + 2 = 23. The last two are the seed and the start, which
// FromCsv finds by counting from the end.
constexpr std::size_t kColumnCount = kLeadingColumns + kColumnsPerSatellite * kSatelliteCount + 2;

// Serves both as the first line of an export and as the test of an import, which must match it
// field for field. A new column also needs the constants above, the row in ToCsv and the offsets
// in FromCsv changed.
std::vector<std::string> HeaderFields() {
    std::vector<std::string> fields = {"Nuit", "Date", "Heure", "t (jours)", "Observation"};
    for (std::size_t s = 0; s < kSatelliteCount; ++s) {
        const std::string n(Numeral(s));
        fields.push_back(n + " côté");
        fields.push_back(n + " distance");
        fields.push_back(n + " unité");
        fields.push_back(n + " x (rayons, + ouest)");
    }
    fields.emplace_back(kSeedColumn);
    fields.emplace_back(kStartColumn);
    return fields;
}

// Fields are written raw, without quoting, so none may contain ";" or a line break.
std::string Joined(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        // Testing the line alone would lose the separator after an empty first field: {"", "a"}
        // must give ";a". The address comparison tells the first field from later ones.
        if (!line.empty() || &field != &fields.front()) {
            line += ';';
        }
        line += field;
    }
    return line + "\r\n";
}

std::string StartText(const CivilTime& start) {
    return DateText(start) + ' ' + ClockText(start);
}

// A field as a spreadsheet may have saved it: quoted, with doubled quotes.
std::string Unquoted(std::string_view field) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        std::string out;
        // Runs between the outer quotes and copies one quote of each doubled pair, so "a""b" in
        // quotes comes out as a"b. A field of just two quotes skips the loop and gives empty text.
        for (std::size_t i = 1; i + 1 < field.size(); ++i) {
            out += field[i];
            if (field[i] == '"' && field[i + 1] == '"') {
                ++i;
            }
        }
        return out;
    }
    return std::string(field);
}

// Cuts at each ";" before removing quotes, which suits the export since its fields hold no ";". An
// empty line gives one empty field, not zero.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t end = line.find(';');
        fields.push_back(Unquoted(line.substr(0, end)));
        if (end == std::string_view::npos) {
            break;
        }
        line.remove_prefix(end + 1);
    }
    // A spreadsheet may pad a line with empty fields.
    while (fields.size() > kColumnCount && fields.back().empty()) {
        // Stops at kColumnCount so that genuine empty fields survive. An extra field with text in
        // it also stays, and FromCsv then refuses the line for its column count.
        fields.pop_back();
    }
    return fields;
}

// The views point into the caller's text, which must outlive them. Both CRLF and a bare LF end a
// line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    // Only blank lines at the end are dropped. One in the middle is kept, so the line numbers in
    // refusals stay those of the file, and it is refused for its column count.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// The whole text must be the number: from_chars skips no spaces and stops at the first foreign
// character, so " 7" and "12a" give none. A number too large for int comes back as an error and
// gives none as well.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

// "20/03/2026" and "21:00:00".
std::optional<CivilTime> ParseDateAndClock(std::string_view date, std::string_view clock) {
    // The lengths are tested before the separators, which keeps the indexing and the substr calls
    // below within the text.
    if (date.size() < 10 || date[2] != '/' || date[5] != '/' || clock.size() != 8 ||
        clock[2] != ':' || clock[5] != ':') {
        return std::nullopt;
    }
    const auto day = WholeNumber(date.substr(0, 2), 1, 31);
    const auto month = WholeNumber(date.substr(3, 2), 1, 12);
    const auto year = WholeNumber(date.substr(6), kFirstYear, kLastYear);
    const auto hour = WholeNumber(clock.substr(0, 2), 0, 23);
    const auto minute = WholeNumber(clock.substr(3, 2), 0, 59);
    const auto second = WholeNumber(clock.substr(6, 2), 0, 59);
    if (!day || !month || !year || !hour || !minute || !second) {
        return std::nullopt;
    }
    const CivilTime time{*year, *month, *day, *hour, *minute, *second};
    // The ranges above would let 31/02 through, so the date as a whole goes to CheckCivilTime,
    // where an empty answer means no objection.
    if (!CheckCivilTime(time).empty()) {
        return std::nullopt;
    }
    return time;
}

// Reads a word by running the export's own text function over the listed values until one matches
// exactly. No second table of words has to be kept in step, and an empty side is found as
// Side::kNone.
template <typename Enum, std::size_t N>
std::optional<Enum> EnumOfText(std::string_view text, const std::array<Enum, N>& values,
                               std::string_view (*text_of)(Enum)) {
    for (const Enum value : values) {
        if (text_of(value) == text) {
            return value;
        }
    }
    return std::nullopt;
}

// A value left out of one of these lists would still be exported, but its row would be refused on
// import.
constexpr std::array<Side, 3> kSides = {Side::kNone, Side::kEast, Side::kWest};
constexpr std::array<Unit, 3> kUnits = {Unit::kRadii, Unit::kPixels, Unit::kSeconds};
constexpr std::array<Sky, 4> kSkies = {Sky::kClear, Sky::kBadWeather, Sky::kDaytime,
                                       Sky::kJupiterDown};

std::string GroupText(const GroupKey& key) {
    return "graine " + std::to_string(key.seed) + ", début " + StartText(key.start);
}

ImportResult Refused(std::string text) {
    return {std::nullopt, std::move(text)};
}

std::string LineRefusal(std::size_t line, std::string_view what) {
    return "Ligne " + std::to_string(line) + " du fichier\u00a0: " + std::string(what) +
           "\u202f; le relevé en cours est gardé.";
}

}  // namespace

std::string ToCsv(const Notebook& notebook) {
    std::string out(kBom);
    out += Joined(HeaderFields());
    const std::string seed = std::to_string(notebook.key().seed);
    const std::string start = StartText(notebook.key().start);
    for (std::size_t i = 0; i < notebook.nights().size(); ++i) {
        const Night& night = notebook.nights()[i];
        std::vector<std::string> fields = {
            NightNumberText(i), DateText(night.instant), ClockText(night.instant),
            DecimalComma(notebook.DaysOf(night), 5), std::string(SkyText(night.sky))};
        // The four pushes follow the order of the header: side, distance, unit, x. A missing
        // distance or x still takes its empty field, so later columns do not shift.
        for (const Measure& m : night.measures) {
            fields.emplace_back(SideText(m.side));
            fields.push_back(m.distance ? DecimalComma(*m.distance, 3) : "");
            fields.emplace_back(UnitText(m.unit));
            const std::optional<double> x = SignedRadii(m);
            fields.push_back(x ? DecimalComma(*x, 3) : "");
        }
        fields.push_back(seed);
        fields.push_back(start);
        out += Joined(fields);
    }
    return out;
}

// Stops at the first problem and returns its refusal without a notebook, so the caller's current
// one is untouched. The t and x columns are not read back: both are derived, and are computed
// again from the instant and the measures.
ImportResult FromCsv(std::string_view text, const GroupKey& expected) {
    // The mark is optional, since a spreadsheet may save the file without it. On a text shorter
    // than the mark, substr just returns what there is.
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
    }
    const std::vector<std::string_view> lines = Lines(text);
    if (lines.empty() || Split(lines.front()) != HeaderFields()) {
        return Refused(
            "Ce fichier n'est pas un relevé des mesures du simulateur (sa première ligne n'est "
            "pas celle d'un relevé)\u202f; le relevé en cours est gardé.");
    }
    std::vector<Night> nights;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::size_t line_number = l + 1;
        const std::vector<std::string> f = Split(lines[l]);
        if (f.size() != kColumnCount) {
            return Refused(
                LineRefusal(line_number, "le nombre de colonnes n'est pas celui d'un relevé"));
        }
        // An unreadable number gives none, which differs from any int, so this one test refuses
        // both bad text and rows that are missing, repeated or out of order.
        if (WholeNumber(f[0], 0, 1000000) != static_cast<int>(l - 1)) {
            return Refused(
                LineRefusal(line_number, "la nuit n'est pas numérotée " + NightNumberText(l - 1)));
        }
        const std::optional<CivilTime> instant = ParseDateAndClock(f[1], f[2]);
        const std::optional<Sky> sky = EnumOfText(std::string_view(f[4]), kSkies, SkyText);
        if (!instant || !sky) {
            return Refused(
                LineRefusal(line_number, "la date, l'heure ou l'observation est illisible"));
        }
        Night night{*instant, *sky, {}};
        for (std::size_t s = 0; s < kSatelliteCount; ++s) {
            const std::size_t at = kLeadingColumns + kColumnsPerSatellite * s;
            const auto side = EnumOfText(std::string_view(f[at]), kSides, SideText);
            const auto unit = EnumOfText(std::string_view(f[at + 2]), kUnits, UnitText);
            const std::optional<double> distance = ParseDistance(f[at + 1]);
            // An empty distance is a cell not filled in and is accepted; text that is present but
            // gives no distance is refused.
            if (!side || !unit || (!distance && !f[at + 1].empty())) {
                return Refused(LineRefusal(
                    line_number,
                    "la mesure du satellite " + std::string(Numeral(s)) + " est illisible"));
            }
            night.measures[s] = {*side, *unit, distance};
        }
        std::string ignored;
        const std::optional<std::uint32_t> seed = ParseWeatherSeed(f[kColumnCount - 2], ignored);
        const std::string& start = f.back();
        // 19 is 10 for the date, 1 for the space and 8 for the clock. Checking it first matters
        // because substr(11) throws on a shorter text.
        const std::optional<CivilTime> started =
            start.size() == 19 ? ParseDateAndClock(start.substr(0, 10), start.substr(11))
                               : std::nullopt;
        if (!seed || !started) {
            return Refused(
                LineRefusal(line_number, "la graine ou le début de la séance est illisible"));
        }
        const GroupKey key{*seed, *started};
        // Tested on each row, so a file with rows pasted in from another group is refused as well.
        if (key != expected) {
            return Refused(
                "Ce relevé est celui d'un autre simulateur (" + GroupText(key) +
                ")\u202f; celui-ci a la " + GroupText(expected) +
                ". Ouvrir le simulateur du groupe, puis importer\u202f; le relevé en cours "
                "est gardé.");
        }
        nights.push_back(night);
    }
    // Each row's key has been found equal to expected, and a file with only its header has no key
    // of its own, so expected serves in both cases.
    return {Notebook(expected, std::move(nights)), {}};
}

}  // namespace simulator::notebook
