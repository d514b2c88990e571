// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils' sheet: one A4 page for a group, the nights it observes with a
// blank cell per satellite, the scale, the method and room for the results.
// The lost nights are not marked: the pupils find them in the window.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/jupiter-ephem/qr.h"
#include "tools/jupiter-ephem/solution.h"
#include "tools/jupiter-ephem/svg.h"

namespace ephem {
namespace {

using simulator::FormatClock;
using simulator::FormatDate;
using simulator::FromSeconds;

constexpr double kColumnLeft = 468;
constexpr double kColumnRight = kPageWidth - kMargin;
constexpr std::size_t kColumnCharacters = 50;  // of 10-pixel text in the right column
constexpr std::string_view kInk = "#222222";
constexpr std::string_view kGridStroke = "#8a8a8a";
constexpr std::string_view kBoxFill = "#f3f3f3";
// Kepler's third law, with no-break spaces: one line wherever it falls.
constexpr std::string_view kKeplerLaw = "a³\u00a0/\u00a0T²\u00a0=\u00a0G\u00a0M\u00a0/\u00a0(4π²)";
constexpr std::size_t kAddressCharacters = 52;  // of 9-pixel monospace in the right column

// A paragraph in the right column from `y`; returns the y after it.
double Paragraph(SvgWriter& svg, double y, std::string_view text, double line_height = 13) {
    // Each line moves the baseline down by line_height, and 4 more pixels separate the next block:
    // three lines from y = 100 stand at 100, 113 and 126, and the return is 143.
    for (const std::string& line : WrapWords(text, kColumnCharacters)) {
        svg.Label(kColumnLeft, y, "start", line);
        y += line_height;
    }
    return y + 4;
}

// Draws at baseline `y` and returns the baseline for the first line under the heading, so that
// calls chain like those of Paragraph. It sets its own font size, whatever the enclosing group
// has.
double Heading(SvgWriter& svg, double y, std::string_view text) {
    svg.Text("<text").Attribute("x", kColumnLeft).Attribute("y", y);
    svg.Text(" font-size=\"12\" font-weight=\"bold\">").Words(text).Text("</text>\n");
    return y + 16;
}

// The clock text is cut to its first five characters and the rest put back only when the seconds
// are not zero: 21:30:00 is written 21:30, while 21:30:15 stays whole. AppendMethodColumn calls
// this only when the address is empty and a seed is present, so the 0 standing in for a missing
// seed does not reach the page from there.
std::string LaunchCommand(const Config& config) {
    const CivilTime first = FromSeconds(config.from_seconds);
    return "jupiter --date \"" + FormatDate(first) + " " + FormatClock(first).substr(0, 5) +
           (first.second != 0 ? FormatClock(first).substr(5) : "") + "\" --seed " +
           std::to_string(config.weather_seed.value_or(0)) + " --day-steps";
}

// Lines of 9-pixel monospace in the right column; returns the y after them.
double Monospace(SvgWriter& svg, double y, const std::vector<std::string>& lines) {
    // Lines are not wrapped here: the caller must pass them short enough for the column, as
    // AddressLines does. Two lines from y = 100 stand at 100 and 111, and the return is 127.
    for (const std::string& line : lines) {
        svg.Text("<text").Attribute("x", kColumnLeft).Attribute("y", y);
        svg.Text(" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"9\">");
        svg.Words(line).Text("</text>\n");
        y += 11;
    }
    return y + 5;
}

// An address has no spaces to wrap at: it is cut every kAddressCharacters,
// and read on as one.
std::vector<std::string> AddressLines(std::string_view address) {
    std::vector<std::string> lines;
    // The last piece is whatever remains: 120 characters give lines of 52, 52 and 16. An empty
    // address gives no line.
    for (std::size_t at = 0; at < address.size(); at += kAddressCharacters) {
        lines.emplace_back(address.substr(at, kAddressCharacters));
    }
    return lines;
}

// Fills the right column downwards from `top`, each block starting at the baseline the one before
// returned, so a longer text pushes all that follows. Nothing checks where the column ends:
// SvgSheet starts it at 124 and puts the heading of the results at 820, so added text has to fit
// between the two.
void AppendMethodColumn(SvgWriter& svg, const Config& config, double top) {
    svg.Text("<g font-size=\"10\">\n");
    double y = Heading(svg, top, "L'échelle du champ");
    // The box hangs from 11 above the baseline to 23 below it. From top = 124 the heading returns
    // 140, the box spans 129 to 163, its two lines stand at 143 and 157, and the next paragraph
    // starts at 178.
    svg.Text("<rect").Attribute("x", kColumnLeft).Attribute("y", y - 11);
    svg.Attribute("width", kColumnRight - kColumnLeft).Attribute("height", 34);
    svg.Attribute("fill", kBoxFill).Attribute("stroke", kGridStroke).Text("/>\n");
    svg.Text("<text").Attribute("x", kColumnLeft + 8).Attribute("y", y + 3);
    svg.Text(" font-weight=\"bold\">")
        .Words("7 pixels = 1 rayon de Jupiter = 71 492 km")
        .Text("</text>\n");
    svg.Label(kColumnLeft + 8, y + 17, "start", "Dérive sans suivi : 5 pixels par seconde.");
    y += 38;
    y = Paragraph(svg, y,
                  "x est compté à partir du centre de Jupiter : positif quand le satellite est "
                  "à gauche (ouest), négatif à droite (est). On lit chaque satellite au centre "
                  "de son carré de 3 × 3 pixels, sur son pixel du milieu. La bande « Position "
                  "des Satellites » donne l'ordre des satellites, un rayon de Jupiter par "
                  "colonne : deux satellites proches y partagent parfois une colonne, et un "
                  "carré peut en cacher un autre dans le champ ; cette nuit-là, on ne relève "
                  "que ce que l'on distingue.");

    y = Heading(svg, y + 6, "La méthode");
    // The formula for M must remain the last element: the loop below recognises it by its
    // position, not by its content. The elements are std::string because the fifth is joined from
    // pieces.
    const std::array<std::string, 6> steps = {
        "1. Chaque nuit, relever x pour chaque satellite, en pixels. Une nuit où l'on ne "
        "voit rien reste vide.",
        "2. Pour un satellite, tracer x en fonction du temps t (en jours) : les points "
        "dessinent une sinusoïde.",
        "3. Ajuster x(t) = A sin(2π (t − t₀) / T) + c sur les points (au tableur ou à la "
        "main) : T est la période de révolution, A l'élongation maximale, c le petit "
        "décalage du carré.",
        "4. Convertir : a = (A / 7) × 71 492 km, puis en mètres ; T en secondes "
        "(1 jour = 86 400 s).",
        "5. La troisième loi de Kepler, " + std::string(kKeplerLaw) +
            ", donne la masse de Jupiter :",
        "M = 4π² a³ / (G T²)"};
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // The last step is centred in larger type instead of wrapped, with the value of G 16
        // pixels under it; the 38 pixels added cover both lines.
        if (k + 1 == steps.size()) {
            const double middle = (kColumnLeft + kColumnRight) / 2;
            svg.Text("<text").Attribute("x", middle).Attribute("y", y + 4);
            svg.Text(" text-anchor=\"middle\" font-size=\"13\" font-weight=\"bold\">");
            svg.Words(steps[k]).Text("</text>\n");
            svg.Label(middle, y + 20, "middle", "avec G = 6,674 × 10⁻¹¹ m³ kg⁻¹ s⁻²");
            y += 38;
        } else {
            y = Paragraph(svg, y, steps[k]);
        }
    }
    y = Paragraph(svg, y + 4,
                  "Conseils : suivre chaque satellite sur au moins un tour entier ; un "
                  "passage derrière Jupiter tombé une nuit de mauvais temps fausse une "
                  "période lue d'un passage à l'autre ; Io (I) fait le tour en moins de deux "
                  "nuits : d'une nuit à la suivante, il a fait plus d'un demi-tour, et une "
                  "observation par nuit ne suffit pas à le suivre.");
    // The section appears when there is a seed or an address. With both, the address wins and the
    // command line is left out; with neither, there is nothing to tell the group and the column
    // ends at the advice.
    if (config.weather_seed || !config.address.empty()) {
        y = Heading(svg, y + 6, "Le simulateur");
        if (config.address.empty()) {
            y = Paragraph(svg, y, "Le lancer ainsi depuis un terminal :");
            y = Monospace(svg, y, {LaunchCommand(config)});
        } else {
            y = Paragraph(svg, y, "L'ouvrir dans un navigateur à cette adresse :");
            y = Monospace(svg, y, AddressLines(config.address));
        }
        Paragraph(svg, y,
                  "La nuit 0 est celle qu'il montre au départ ; chaque clic sur « + 1 jour » "
                  "passe à la nuit suivante.");
    }
    svg.Text("</g>\n");
}

// `top` is the upper edge of the table; the title stands 10 pixels above it, and the lines to fill
// in follow below. All heights derive from `top`, but the horizontal edges are fixed page
// positions.
void AppendResultsBox(SvgWriter& svg, double top) {
    constexpr std::array<std::string_view, 6> kHeadings = {"Satellite",  "T (jours)", "T (s)",
                                                           "A (pixels)", "a (m)",     "M (kg)"};
    // One edge more than there are headings: column c lies between edges c and c + 1, so "T
    // (jours)" is centred at 200, between 150 and 250.
    constexpr std::array<double, 7> kEdges = {40, 150, 250, 360, 460, 590, 753.7};
    constexpr double kRowHeight = 26;
    svg.Text("<text").Attribute("x", kMargin).Attribute("y", top - 10);
    svg.Text(" font-size=\"13\" font-weight=\"bold\">").Words("Nos résultats").Text("</text>\n");
    svg.Text("<g").Attribute("stroke", kGridStroke).Text(" stroke-width=\"0.6\">\n");
    for (int r = 0; r <= 5; ++r) {
        // The header row is 20 pixels high and the four others 26. With top = 830 the six lines
        // fall at 830, 850, 876, 902, 928 and 954.
        const double y = top + (r == 0 ? 0 : 20 + (r - 1) * kRowHeight);
        svg.Line(kEdges.front(), y, kEdges.back(), y);
    }
    for (const double x : kEdges) {
        svg.Line(x, top, x, top + 20 + 4 * kRowHeight);
    }
    svg.Text("</g>\n");
    svg.Text("<g font-size=\"10\">\n");
    for (std::size_t c = 0; c < kHeadings.size(); ++c) {
        svg.Label((kEdges[c] + kEdges[c + 1]) / 2, top + 14, "middle", kHeadings[c]);
    }
    // One row a satellite, its name written 17 pixels below the row's upper line. The grid is
    // ruled for four rows, so the length of kSatelliteNames has to agree with the 4 used in the
    // heights here.
    for (std::size_t r = 0; r < simulator::kSatelliteNames.size(); ++r) {
        const simulator::SatelliteName& name = simulator::kSatelliteNames[r];
        svg.Label(kEdges[0] + 6, top + 20 + static_cast<double>(r) * kRowHeight + 17, "start",
                  std::string(name.numeral) + " " + std::string(name.french));
    }
    // With top = 830 the three lines stand at 978, 1000 and 1022, just above the address code,
    // which starts at 1030. Moving the box or adding a line means moving kTop in AppendAddressCode
    // too.
    const double below = top + 20 + 4 * kRowHeight + 24;
    svg.Label(kMargin, below, "start",
              "Masse moyenne : M = ........................ kg        Écart à la valeur "
              "admise (1,898 × 10²⁷ kg) : ........ %");
    svg.Label(kMargin, below + 22, "start",
              "Ce qui a pu fausser nos mesures : "
              "................................................................................");
    svg.Label(kMargin, below + 44, "start",
              "............................................................................"
              "...................................................");
    svg.Text("</g>\n");
}

// A page served over http(s) is opened on a tablet from its code: in the
// bottom right corner, below the results, with its caption on its left.
void AppendAddressCode(SvgWriter& svg, std::string_view address) {
    // The comparison is case-sensitive. Another kind of address gets no code, but
    // AppendMethodColumn still prints it as text.
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        return;
    }
    // An address too long for the largest version leaves the sheet without a code rather than
    // failing it; the printed address remains.
    const std::optional<QrCode> code = EncodeQr(address);
    if (!code) {
        return;
    }
    // Modules of a whole tenth of a pixel, so that the scale is written exactly.
    constexpr double kSide = 84;
    constexpr double kTop = 1030;
    // Rounding down keeps the code within kSide: 21 modules give 4.0 pixels each and fill all 84,
    // 57 modules give 1.4 and a side of 79.8. `left` uses the rounded size, so the right edge
    // stays on the column's edge.
    const double module = std::floor(kSide * 10 / code->size) / 10;
    const double left = kColumnRight - module * code->size;
    // The translation and the scale let the path below count in whole modules, from the code's
    // upper left corner.
    svg.Text("<path transform=\"translate(").Number(left).Text(" ").Number(kTop);
    svg.Text(") scale(").Number(module).Text(")\"");
    svg.Text(" fill=\"#000000\" shape-rendering=\"crispEdges\" d=\"");
    for (int y = 0; y < code->size; ++y) {
        // Each run of dark modules in a row becomes one rectangle, which keeps the path shorter
        // than a square per module and leaves no seams within a run. Columns 0 to 6 dark in row 0
        // give "M0 0h7v1h-7z".
        for (int x = 0; x < code->size;) {
            int end = x;
            // The bound is tested first because Dark checks no range: a column equal to the size
            // would read the next row's first module, or past the end on the last row.
            while (end < code->size && code->Dark(end, y)) {
                ++end;
            }
            if (end > x) {
                svg.Text("M").Integer(x).Text(" ").Integer(y).Text("h").Integer(end - x);
                svg.Text("v1h-").Integer(end - x).Text("z");
            }
            // `end` is a light module or the end of the row, so it can be skipped. When x itself
            // is light, end equals x, nothing is drawn and the scan moves on by one.
            x = end + 1;
        }
    }
    svg.Text("\"/>\n<g font-size=\"9.5\">\n");
    // The caption ends 10 pixels left of the code whatever its width, on two lines at 1070 and
    // 1082, about the middle of its height.
    svg.Label(left - 10, kTop + kSide / 2 - 2, "end", "L'adresse du simulateur du groupe,");
    svg.Label(left - 10, kTop + kSide / 2 + 10, "end",
              "à lire avec l'appareil photo d'une tablette");
    svg.Text("</g>\n");
}

}  // namespace

// Builds the page from top to bottom in `out`, which `svg` writes into, so `out` must outlive it.
// The blocks have fixed heights on the page and do not report their ends to one another:
// lengthening one means checking the start of the next.
std::string SvgSheet(const Config& config) {
    std::string out;
    SvgWriter svg(out);
    OpenA4Page(svg, "Fiche d'observation : la masse de Jupiter", kInk);
    svg.Text("<text x=\"40\" y=\"44\" font-size=\"22\" font-weight=\"bold\">");
    svg.Words("Fiche d'observation : la masse de Jupiter").Text("</text>\n");

    const CivilTime first = FromSeconds(config.from_seconds);
    // The seed both names the group and changes the wording: with it the count is given as nights,
    // one a day, without it as plain instants.
    std::string group = config.weather_seed
                            ? "Groupe de la graine " + std::to_string(*config.weather_seed) + " ; "
                            : std::string();
    group += "départ le " + DayText(first) + " à " + ClockText(first) + " (temps universel), " +
             std::to_string(config.count) +
             (config.weather_seed ? " nuits à observer, une par jour." : " instants à observer.");
    svg.Text("<g font-size=\"11\">\n");
    svg.Label(kMargin, 68, "start", group);
    svg.Label(kMargin, 90, "start",
              "Noms : ...........................................................  Classe : "
              "............  Date : ............");
    svg.Text("</g>\n");

    const std::vector<EphemerisRow> rows = RunRows(config);
    AppendNightTable(svg, config, rows, false, kMargin, 112, 790);
    AppendMethodColumn(svg, config, 124);
    AppendResultsBox(svg, 830);
    AppendAddressCode(svg, config.address);
    svg.Text(
        "<text x=\"40\" y=\"1100\" font-size=\"9.5\">Préparé par jupiter-ephem pour le "
        "simulateur ");
    svg.Words("« Mesure de la masse de Jupiter ».").Text("</text>\n");
    // Closes the group and the document that OpenA4Page left open; the groups opened in between
    // have each closed themselves.
    svg.Text("</g>\n</svg>\n");
    return out;
}

}  // namespace ephem
