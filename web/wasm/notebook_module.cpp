// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils' notebook for the page (core/notebook.h), on the page's own
// machine: the page forwards the pupil's typing and takes out the rows, the
// plot and the CSV as text. Every rule is the notebook's.
#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/notebook.h"
#include "core/simulator.h"

#define NOTEBOOK_EXPORT(name) extern "C" __attribute__((export_name(#name)))

simulator::Simulator& PageMachine();

namespace {

namespace nb = simulator::notebook;

struct PageNotebook {
    nb::Notebook notebook;
    std::string text;  // the last text handed to the page
};

PageNotebook& The() {
    static PageNotebook* page = new PageNotebook;
    return *page;
}

// Takes a text the page wrote with page_alloc, and frees it.
std::string Taken(char* text, std::size_t length) {
    std::string taken(text, length);
    std::free(text);
    return taken;
}

void Quote(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    out += '"';
}

// {"name":"value",...} of pairs.
std::string Object(std::initializer_list<std::pair<std::string_view, std::string>> fields,
                   bool raw_values = false) {
    std::string out = "{";
    for (const auto& [name, value] : fields) {
        out += out.size() > 1 ? "," : "";
        Quote(out, name);
        out += ':';
        if (raw_values) {
            out += value;
        } else {
            Quote(out, value);
        }
    }
    return out + "}";
}

template <typename List, typename Each>
std::string Array(const List& list, Each each) {
    std::string out = "[";
    for (const auto& item : list) {
        out += out.size() > 1 ? "," : "";
        out += each(item);
    }
    return out + "]";
}

std::string Quoted(std::string_view text) {
    std::string out;
    Quote(out, text);
    return out;
}

// Pixels for the page's canvas, to the hundredth, with a decimal point.
std::string Number(double value) {
    char text[400];
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    return std::string(static_cast<const char*>(text), end);
}

const char* Hand(std::string text) {
    The().text = std::move(text);
    return The().text.c_str();
}

std::string PointsJson(const std::vector<nb::PlotPoint>& points) {
    return Array(
        points, [](const nb::PlotPoint& p) { return "[" + Number(p.x) + "," + Number(p.y) + "]"; });
}

std::string TicksJson(const std::vector<nb::PlotTick>& ticks) {
    return Array(ticks, [](const nb::PlotTick& t) {
        return "[" + Number(t.at) + "," + Quoted(t.label) + "]";
    });
}

}  // namespace

// The group of the page's machine, just started: a new empty notebook.
// Returns the name its copy is kept under in the browser's storage.
NOTEBOOK_EXPORT(notebook_start) const char* NotebookStart() {
    The().notebook = nb::Notebook(nb::KeyOfNewMachine(PageMachine()));
    return Hand(nb::StoredFileName(The().notebook.key()));
}

// Reads a notebook's CSV (the browser's copy, or a file the pupil chose)
// and, when `adopt` is 1, puts it in place of the present one: 1, or 0 with
// the French refusal in the text and nothing changed.
NOTEBOOK_EXPORT(notebook_load) int NotebookLoad(char* text, std::size_t length, int adopt) {
    nb::ImportResult result = nb::FromCsv(Taken(text, length), The().notebook.key());
    if (!result.notebook) {
        Hand(result.refusal);
        return 0;
    }
    if (adopt == 1) {
        The().notebook = std::move(*result.notebook);
    }
    return 1;
}

// The last text handed out: a refusal after notebook_load.
NOTEBOOK_EXPORT(notebook_text) const char* NotebookText() {
    return The().text.c_str();
}

NOTEBOOK_EXPORT(notebook_nights) int NotebookNights() {
    return static_cast<int>(The().notebook.nights().size());
}

// After the machine's inputs: 1 when a night got its row.
NOTEBOOK_EXPORT(notebook_follow) int NotebookFollow() {
    return The().notebook.Follow(PageMachine()) ? 1 : 0;
}

// "Noter cet instant": the row's index, or -1 when the machine shows no night.
NOTEBOOK_EXPORT(notebook_record_now) int NotebookRecordNow() {
    const std::optional<std::size_t> row = The().notebook.RecordNow(PageMachine());
    return row ? static_cast<int>(*row) : -1;
}

NOTEBOOK_EXPORT(notebook_set_side) void NotebookSetSide(int night, int satellite, int side) {
    if (side >= 0 && side <= 2) {
        The().notebook.SetSide(static_cast<std::size_t>(night), static_cast<std::size_t>(satellite),
                               static_cast<nb::Side>(side));
    }
}

NOTEBOOK_EXPORT(notebook_set_unit) void NotebookSetUnit(int night, int satellite, int unit) {
    if (unit >= 0 && unit <= 2) {
        The().notebook.SetUnit(static_cast<std::size_t>(night), static_cast<std::size_t>(satellite),
                               static_cast<nb::Unit>(unit));
    }
}

// 1 when the text is a distance (or nothing), else 0 and the cell unchanged.
NOTEBOOK_EXPORT(notebook_set_distance)
int NotebookSetDistance(int night, int satellite, char* text, std::size_t length) {
    return The().notebook.SetDistance(static_cast<std::size_t>(night),
                                      static_cast<std::size_t>(satellite), Taken(text, length))
               ? 1
               : 0;
}

NOTEBOOK_EXPORT(notebook_take_chrono) int NotebookTakeChrono(int night, int satellite) {
    return The().notebook.TakeChrono(static_cast<std::size_t>(night),
                                     static_cast<std::size_t>(satellite), PageMachine())
               ? 1
               : 0;
}

// One satellite's rows, as JSON: the night's texts, the typed cell and x.
NOTEBOOK_EXPORT(notebook_rows) const char* NotebookRows(int satellite) {
    const auto s = static_cast<std::size_t>(satellite) % simulator::kSatelliteCount;
    const std::vector<nb::Night>& nights = The().notebook.nights();
    return Hand(Array(nights, [s, &nights](const nb::Night& night) {
        const nb::Measure& m = night.measures[s];
        const std::optional<double> x = nb::SignedRadii(m);
        const auto index = static_cast<std::size_t>(&night - nights.data());
        return Object({{"number", Quoted(nb::NightNumberText(index))},
                       {"date", Quoted(nb::DateText(night.instant))},
                       {"clock", Quoted(nb::ClockText(night.instant))},
                       {"sky", Quoted(nb::SkyText(night.sky))},
                       {"observed", night.sky == nb::Sky::kClear ? "true" : "false"},
                       {"side", std::to_string(static_cast<int>(m.side))},
                       {"unit", std::to_string(static_cast<int>(m.unit))},
                       {"distance", Quoted(m.distance ? nb::DecimalComma(*m.distance, 3) : "")},
                       {"x", Quoted(x ? nb::DecimalComma(*x, 3) : "")}},
                      true);
    }));
}

NOTEBOOK_EXPORT(notebook_csv) const char* NotebookCsv() {
    return Hand(nb::ToCsv(The().notebook));
}

// The plot of a satellite under the pupil's sinusoid, in a box of
// `width` x `height` CSS pixels.
NOTEBOOK_EXPORT(notebook_plot)
const char* NotebookPlot(int satellite, double amplitude, double period, double phase,
                         double offset, double width, double height) {
    const nb::Plot plot = nb::MakePlot(The().notebook, static_cast<std::size_t>(satellite),
                                       {amplitude, period, phase, offset}, width, height);
    return Hand(Object({{"frame", "[" + Number(plot.left) + "," + Number(plot.top) + "," +
                                      Number(plot.right) + "," + Number(plot.bottom) + "]"},
                        {"zeroY", Number(plot.zero_y)},
                        {"tTicks", TicksJson(plot.t_ticks)},
                        {"xTicks", TicksJson(plot.x_ticks)},
                        {"points", PointsJson(plot.points)},
                        {"sinusoid", PointsJson(plot.sinusoid)}},
                       true));
}

// The notebook's words, as the window shows them.
NOTEBOOK_EXPORT(notebook_texts) const char* NotebookTexts() {
    namespace t = nb::texts;
    const auto quoted = [](std::string_view text) { return Quoted(text); };
    return Hand(Object(
        {{"title", Quoted(t::kTitle)},
         {"recordNow", Quoted(t::kRecordNow)},
         {"night", Quoted(t::kNight)},
         {"chrono", Quoted(t::kChrono)},
         {"chronoTip", Quoted(t::kChronoTip)},
         {"satellite", Quoted(t::kSatellite)},
         {"exportCsv", Quoted(t::kExport)},
         {"importCsv", Quoted(t::kImport)},
         {"sinusoid", Quoted(t::kSinusoid)},
         {"fields", Array(std::array{t::kAmplitude, t::kPeriod, t::kPhase, t::kOffset}, quoted)},
         {"axisT", Quoted(t::kPlotAxisT)},
         {"axisX", Quoted(t::kPlotAxisX)},
         {"replace", Quoted(t::kReplaceQuestion)},
         {"convention", Quoted(t::kConvention)},
         {"columns", Array(t::kColumns, quoted)},
         {"sides", Array(std::array{nb::Side::kNone, nb::Side::kEast, nb::Side::kWest},
                         [](nb::Side s) { return Quoted(nb::SideText(s)); })},
         {"units", Array(std::array{nb::Unit::kRadii, nb::Unit::kPixels, nb::Unit::kSeconds},
                         [](nb::Unit u) { return Quoted(nb::UnitText(u)); })},
         {"satellites", Array(std::array<std::size_t, 4>{0, 1, 2, 3},
                              [](std::size_t s) { return Quoted(nb::SatelliteLabel(s)); })}},
        true));
}
