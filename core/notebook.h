// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils' notebook, "Relevé des mesures": one row per night the
// simulator showed, dated by the machine itself, in which the pupil types
// what they measured for each satellite (the side and the distance, in the
// unit they used). The notebook dates, converts with the help's own scales,
// stores, plots and exports; it never reads a satellite's position, and it
// computes no period, radius or mass: those are the pupil's.
//
// Both front-ends use it as it is: the window through notebook_window, the
// page through web/wasm/notebook_module. Its texts are here too, so that
// the two show the same words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/clock_instant.h"
#include "core/satellites.h"

namespace simulator {
class Simulator;
}

namespace simulator::notebook {

// The help's scales: the sky drifts 5 pixels a second of the chronometer
// while tracking is off, and the field shows 7 pixels a radius of Jupiter.
inline constexpr double kPixelsPerSecond = 5.0;
inline constexpr double kPixelsPerRadius = kPixelsPerJupiterRadius;

// Sides as the strip shows them: west on the left of J, east on its right.
// x is counted positive to the west, as the help's worked example and the
// answer key count it.
enum class Side { kNone, kEast, kWest };
enum class Unit { kRadii, kPixels, kSeconds };

// One satellite's cell of one night, as the pupil typed it.
struct Measure {
    Side side = Side::kNone;
    Unit unit = Unit::kRadii;
    std::optional<double> distance;  // not negative, in `unit`

    friend bool operator==(const Measure&, const Measure&) = default;
};

// The distance in radii of Jupiter, by the help's scales only.
double RadiiOf(double distance, Unit unit);
// x in radii, positive west; none until both the side and the distance are typed.
std::optional<double> SignedRadii(const Measure& measure);

// What the simulator said of the night.
enum class Sky {
    kClear,        // the field showed Jupiter
    kBadWeather,   // a lost night of "1 jour / pas"
    kDaytime,      // real time: the Sun is up
    kJupiterDown,  // real time: Jupiter below the horizon
};

struct Night {
    CivilTime instant;  // the simulated instant (day steps) or the clock's (real time)
    Sky sky = Sky::kClear;
    std::array<Measure, kSatelliteCount> measures{};

    friend bool operator==(const Night&, const Night&) = default;
};

// A group's notebook is known by its weather seed and the minute its
// simulator started at.
struct GroupKey {
    std::uint32_t seed = 0;
    CivilTime start;

    friend bool operator==(const GroupKey&, const GroupKey&) = default;
};

// The night the machine shows now, when it shows one: in day steps once the
// mode's start has run and no box is pending, the simulated instant; in
// real time, the title's clock.
std::optional<Night> CurrentNight(Simulator& machine);
// The group of a machine just created, before any day step has drawn: its
// seed and the minute of its first clock reading.
GroupKey KeyOfNewMachine(Simulator& machine);

class Notebook {
  public:
    explicit Notebook(GroupKey key = {}, std::vector<Night> nights = {})
        : key_(key), nights_(std::move(nights)) {}

    const GroupKey& key() const { return key_; }
    const std::vector<Night>& nights() const { return nights_; }

    // After each of the machine's inputs: a night of day steps not yet in
    // the notebook gets its row. Returns whether a row was added.
    bool Follow(Simulator& machine);
    // The pupil's "Noter cet instant": the current night's row, added
    // unless it is the last row already. Returns its index, or none when the
    // machine shows no night (day steps starting, a box open).
    std::optional<std::size_t> RecordNow(Simulator& machine);

    // The pupil's typing. Out-of-range rows or satellites are ignored.
    void SetSide(std::size_t night, std::size_t satellite, Side side);
    void SetUnit(std::size_t night, std::size_t satellite, Unit unit);
    // The typed text: a number with a comma or a point, or nothing. Returns
    // false (the cell unchanged) for anything else.
    bool SetDistance(std::size_t night, std::size_t satellite, std::string_view text);
    // The chronometer's last reading into a cell, in seconds; false when the
    // chronometer shows no reading.
    bool TakeChrono(std::size_t night, std::size_t satellite, const Simulator& machine);

    // Days from the group's start to a night.
    double DaysOf(const Night& night) const;

    friend bool operator==(const Notebook&, const Notebook&) = default;

  private:
    Measure* Cell(std::size_t night, std::size_t satellite);
    std::size_t Append(const Night& night);

    GroupKey key_;
    std::vector<Night> nights_;
};

// ---- Texts ------------------------------------------------------------------

// "12,5", "12.5", " 3 ": a distance; none for anything else, negatives included.
std::optional<double> ParseDistance(std::string_view text);
// A number with a decimal comma, at most `decimals` decimals, trailing
// zeros dropped: 5.5 gives "5,5", 3 gives "3".
std::string DecimalComma(double value, int decimals);
std::string_view SideText(Side side);  // "est", "ouest", ""
std::string_view UnitText(Unit unit);  // "rayons", "pixels", "secondes"
std::string_view SkyText(Sky sky);     // "oui", "mauvais temps", ...
// The number of the notebook's row `index`: "0" for the first. The pupils'
// sheet, the answer key and the help's example count the nights from 0, the
// night shown at the start, so that a row and a line of the sheet with the
// same number are the same night.
std::string NightNumberText(std::size_t index);
std::string DateText(const CivilTime& t);           // "20/03/2026"
std::string ClockText(const CivilTime& t);          // "21:00:00"
std::string SatelliteLabel(std::size_t satellite);  // "IV : Callisto"

// The window's and the page's words.
namespace texts {
inline constexpr std::string_view kTitle = "Relevé des mesures";
inline constexpr std::string_view kRecordNow = "Noter cet instant";
inline constexpr std::string_view kNight =
    "nuit";  // in a cell's name: "Distance IV : Callisto, nuit 3"
inline constexpr std::string_view kChrono = "Chrono";
inline constexpr std::string_view kChronoTip = "Mettre ici la dernière lecture du chronomètre";
inline constexpr std::string_view kSatellite = "Satellite";
inline constexpr std::string_view kExport = "Exporter (CSV)…";
inline constexpr std::string_view kImport = "Importer…";
inline constexpr std::string_view kAmplitude = "Amplitude A (rayons)";
inline constexpr std::string_view kPeriod = "Période T (jours)";
inline constexpr std::string_view kPhase = "Phase t0 (jours)";
inline constexpr std::string_view kOffset = "Décalage c (rayons)";
inline constexpr std::string_view kSinusoid =
    "Ma sinusoïde\u00a0: x(t) = A sin(2π (t − t0) / T) + c";
inline constexpr std::string_view kPlotAxisT = "t (jours)";
inline constexpr std::string_view kPlotAxisX = "x (rayons, + ouest)";
inline constexpr std::string_view kReplaceQuestion =
    "Le relevé en cours sera remplacé par celui du fichier. Continuer\u202f?";
inline constexpr std::string_view kConvention =
    "x en rayons de Jupiter, positif à l'ouest (à gauche de J)\u202f; 5 pixels par seconde de "
    "chronomètre, 7 pixels par rayon.";
inline constexpr std::string_view kUnreadable =
    "Le fichier ne peut pas être lu\u202f; le relevé en cours est gardé.";
inline constexpr std::string_view kSavedFailed = "Le relevé n'a pas pu être enregistré\u00a0: ";
// The table's columns, in the order the front-ends show them.
inline constexpr std::array<std::string_view, 9> kColumns = {
    "Nuit", "Date", "Heure", "Observation", "Côté", "Distance", "Unité", "", "x (rayons)"};
}  // namespace texts

// ---- CSV: the export, the import and the stored notebook --------------------

// For LibreOffice Calc, Excel and Regressi: ";" between fields, decimal
// comma, UTF-8 with a byte-order mark (without it Excel reads the accents
// of a double-clicked file in the system's ANSI code page), CRLF line ends,
// a French header line, then one line per night. Every line carries the
// group's seed and start, so that a file alone says whose notebook it is.
std::string ToCsv(const Notebook& notebook);

struct ImportResult {
    std::optional<Notebook> notebook;
    std::string refusal;  // one French line when `notebook` is none
};
// Reads a file ToCsv wrote (or a spreadsheet saved again with the same
// columns). `expected` is the group of the running simulator: a file of
// another group is refused, saying which simulator it belongs to. An empty
// notebook takes the expected group.
ImportResult FromCsv(std::string_view text, const GroupKey& expected);

// ---- Kept between sessions ----------------------------------------------------

// The file name of a group's notebook in a folder: "releve-graine-2-20260320-210000.csv".
std::string StoredFileName(const GroupKey& key);
// Writes `content` to a new file beside `path`, flushes it to the disc,
// then renames it over `path`: a crash or a power cut during a save leaves
// either the old file or the new one whole. Empty on success, else a
// French reason.
std::string SaveAtomically(const std::string& path, std::string_view content);
// The file's bytes; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// ---- The plot ---------------------------------------------------------------

// The pupil's sinusoid x(t) = A sin(2π (t − t0) / T) + c, in radii and days.
struct Sinusoid {
    double amplitude = 0;
    double period = 0;  // not drawn while 0 or less
    double phase = 0;
    double offset = 0;
};

struct PlotPoint {
    double x = 0;
    double y = 0;
};
struct PlotTick {
    double at = 0;  // pixels along the axis
    std::string label;
};
// The plot of one satellite's typed x(t) in a box of `width` x `height`
// pixels, y downwards: the frame, the ticks, the points and the sinusoid's
// polyline, ready for either front-end to draw.
struct Plot {
    double left = 0, top = 0, right = 0, bottom = 0;  // the frame
    double zero_y = 0;                                // x = 0, Jupiter
    std::vector<PlotTick> t_ticks;                    // along the bottom
    std::vector<PlotTick> x_ticks;                    // along the left
    std::vector<PlotPoint> points;
    std::vector<PlotPoint> sinusoid;
};
Plot MakePlot(const Notebook& notebook, std::size_t satellite, const Sinusoid& sinusoid,
              double width, double height);

}  // namespace simulator::notebook
