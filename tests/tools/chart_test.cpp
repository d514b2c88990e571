// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of jupiter-ephem, read as a document by the XML parser and as a
// picture rendered by librsvg's rsvg-convert: its curves lie where the CSV
// puts the satellites, and its shading where the CSV says observation is
// impossible.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/satellites.h"
#include "tests/support/split.h"
#include "tests/support/tolerances.h"
#include "tools/jupiter-ephem/chart.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/row.h"

extern char** environ;

namespace ephem {

using simulator::CivilTime;
using simulator::FromSeconds;
using simulator::ToSeconds;
namespace {

constexpr double kPixelsPerRadius = simulator::kPixelsPerJupiterRadius;
constexpr double kPlotHalfWidth = kStripHalfWidth * kPixelsPerRadius;
// A curve's centre found in the picture, page pixels: the rendering's
// antialiasing and the curve's own width leave well under this.
constexpr double kCurvePositionTolerance = test_support::kPixel;
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::array<const char*, 4> kNumerals = {"I", "II", "III", "IV"};

Config ChartRun(const CivilTime& from, std::int64_t count, std::int64_t step_seconds) {
    Config config;
    config.from_seconds = ToSeconds(from);
    config.count = count;
    config.step_seconds = step_seconds;
    config.format = OutputFormat::kSvg;
    return config;
}

// The satellites' X of one instant, read back from its CSV row.
std::array<double, 4> CsvX(std::int64_t seconds) {
    std::string line;
    RowFormatter(OutputFormat::kCsv, false).AppendRow(ComputeRow(FromSeconds(seconds)), line);
    line.pop_back();
    const std::vector<std::string> fields = test_support::Split(line, ',');
    return {std::stod(fields[3]), std::stod(fields[4]), std::stod(fields[5]), std::stod(fields[6])};
}

// What the tests need of the document: whether it parses, the root's
// attributes, the attributes of every element with an id, and the circles
// inside each group.
struct SvgDocument {
    std::string error;
    std::string root_name;
    std::string root_namespace;
    std::map<std::string, std::string> root;
    std::map<std::string, std::map<std::string, std::string>> by_id;
    std::map<std::string, int> circles_in;
};

SvgDocument ReadSvg(const std::string& text) {
    SvgDocument document;
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    std::vector<std::string> open_ids;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            std::map<std::string, std::string> attributes;
            for (const auto& attribute : reader.attributes()) {
                attributes[attribute.name().toString().toStdString()] =
                    attribute.value().toString().toStdString();
            }
            if (document.root_name.empty()) {
                document.root_name = reader.name().toString().toStdString();
                document.root_namespace = reader.namespaceUri().toString().toStdString();
                document.root = attributes;
            }
            if (reader.name() == QStringLiteral("circle")) {
                for (const std::string& id : open_ids) {
                    ++document.circles_in[id];
                }
            }
            const std::string id = attributes.count("id") ? attributes["id"] : "";
            if (!id.empty()) {
                document.by_id[id] = attributes;
            }
            open_ids.push_back(id);
        } else if (reader.isEndElement()) {
            open_ids.pop_back();
        }
    }
    if (reader.hasError()) {
        document.error =
            reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber());
    }
    return document;
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    for (const std::string& folder : test_support::Split(path == nullptr ? "" : path, ':')) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

// The document and its picture, rendered at twice the page's pixels.
struct RenderedChart {
    std::string svg;
    SvgDocument document;
    QImage image;
    double scale_x = 0;  // image pixels per page pixel
    double scale_y = 0;
};

class ChartPicture : public testing::Test {
  protected:
    void SetUp() override {
        rsvg_convert_ = FindOnPath("rsvg-convert");
        if (rsvg_convert_.empty()) {
            GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
        }
        folder_ = std::filesystem::temp_directory_path() /
                  ("chart_test_" + std::to_string(getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    RenderedChart Render(const Config& config, const std::optional<ChartWeather>& weather = {}) {
        RenderedChart chart;
        chart.svg = SvgChart(config, weather);
        chart.document = ReadSvg(chart.svg);
        const std::string svg_path = (folder_ / "chart.svg").string();
        const std::string png_path = (folder_ / "chart.png").string();
        std::ofstream(svg_path, std::ios::binary) << chart.svg;
        std::vector<std::string> words = {rsvg_convert_, "--zoom", "2",
                                          "--output",    png_path, svg_path};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, rsvg_convert_.c_str(), nullptr, nullptr, argv.data(), environ) == 0 &&
            waitpid(pid, &status, 0) == pid) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "rsvg-convert failed";
        } else {
            ADD_FAILURE() << "could not run " << rsvg_convert_;
        }
        chart.image.load(QString::fromStdString(png_path));
        EXPECT_FALSE(chart.image.isNull()) << png_path;
        chart.scale_x = chart.image.width() / kChartPageWidth;
        chart.scale_y = chart.image.height() / kChartPageHeight;
        return chart;
    }

    std::string rsvg_convert_;
    std::filesystem::path folder_;
};

QColor ColourOf(const SvgDocument& document, const std::string& id, const std::string& attribute) {
    const auto element = document.by_id.find(id);
    if (element == document.by_id.end() || !element->second.count(attribute)) {
        ADD_FAILURE() << "no " << attribute << " on #" << id;
        return {};
    }
    return QColor(QString::fromStdString(element->second.at(attribute)));
}

int Distance(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
           std::abs(qBlue(pixel) - colour.blue());
}

// Near enough to a colour to be the core of a line drawn in it.
constexpr int kSameColour = 60;

// A row of the picture's pixels, and the instant at its centre in seconds
// from the run's first: where a curve is checked against the CSV.
struct PixelRow {
    int row = 0;
    double seconds = 0;
};

PixelRow RowNear(const RenderedChart& chart, const Config& config, double seconds) {
    const double y = ChartY(config, seconds);
    const int row = static_cast<int>(std::floor(y * chart.scale_y));
    const double pixels_per_second = (ChartY(config, 1e6) - ChartY(config, 0)) / 1e6;
    return {row, seconds + ((row + 0.5) / chart.scale_y - y) / pixels_per_second};
}

// Along a row of the picture, the centre of the run of pixels of `colour`
// nearest to page x `near`; page pixels.
std::optional<double> CurveCentre(const RenderedChart& chart, int row, const QColor& colour,
                                  double near) {
    const int left = static_cast<int>((kChartCentreX - kPlotHalfWidth) * chart.scale_x);
    const int right = static_cast<int>((kChartCentreX + kPlotHalfWidth) * chart.scale_x);
    std::optional<double> best;
    int run_start = -1;
    for (int x = left; x <= right + 1; ++x) {
        const bool inside = x <= right && Distance(chart.image.pixel(x, row), colour) < kSameColour;
        if (inside && run_start < 0) {
            run_start = x;
        } else if (!inside && run_start >= 0) {
            const double centre = (run_start + x) / 2.0 / chart.scale_x;
            if (!best || std::fabs(centre - near) < std::fabs(*best - near)) {
                best = centre;
            }
            run_start = -1;
        }
    }
    return best;
}

// The satellites' X at an instant of a run (seconds from its first, to the
// nearest second), from the CSV.
std::array<double, 4> CsvXOfRun(const Config& config, double seconds) {
    return CsvX(config.from_seconds + static_cast<std::int64_t>(std::lround(seconds)));
}

// Page pixels across for one page pixel down, of satellite s's curve at an
// instant of the run.
double Slope(const Config& config, double seconds, std::size_t s) {
    constexpr double kHalfWindow = 600;
    const double dx =
        CsvXOfRun(config, seconds + kHalfWindow)[s] - CsvXOfRun(config, seconds - kHalfWindow)[s];
    const double dy = ChartY(config, seconds + kHalfWindow) - ChartY(config, seconds - kHalfWindow);
    return std::fabs(kPixelsPerRadius * dx / dy);
}

// The commonest colour along the plot's width at page height y.
QRgb CommonestColour(const RenderedChart& chart, double y) {
    const int row = static_cast<int>(std::lround(y * chart.scale_y));
    std::map<QRgb, int> counts;
    for (int x = static_cast<int>((kChartCentreX - kPlotHalfWidth + 2) * chart.scale_x);
         x < static_cast<int>((kChartCentreX + kPlotHalfWidth - 2) * chart.scale_x); ++x) {
        ++counts[chart.image.pixel(x, row) | 0xff000000u];
    }
    QRgb commonest = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            commonest = colour;
            most = count;
        }
    }
    return commonest;
}

double ShareOfColour(const RenderedChart& chart, double y, const QColor& colour) {
    const int row = static_cast<int>(std::lround(y * chart.scale_y));
    const int left = static_cast<int>((kChartCentreX - kPlotHalfWidth) * chart.scale_x);
    const int right = static_cast<int>((kChartCentreX + kPlotHalfWidth) * chart.scale_x);
    int matching = 0;
    for (int x = left; x < right; ++x) {
        matching += Distance(chart.image.pixel(x, row), colour) < kSameColour ? 1 : 0;
    }
    return static_cast<double>(matching) / (right - left);
}

struct DocumentCase {
    const char* what;
    Config config;
    bool with_weather;
};

TEST(SvgChart, IsOneWellFormedA4PageWithACurvePerSatelliteAndTheRunsDots) {
    const DocumentCase kCases[] = {
        {"a month, a row a night", ChartRun({2026, 3, 1, 21, 0, 0}, 31, 86400), false},
        {"a month every 10 minutes", ChartRun({2026, 3, 1, 21, 0, 0}, 4321, 600), false},
        {"an odd coarse step", ChartRun({1987, 3, 14, 3, 25, 0}, 40, 25980), false},
        {"one row", ChartRun({2023, 12, 15, 21, 0, 0}, 1, 86400), false},
        // Half of a one-second step rounds down to nothing: the axis still has a length.
        {"one row of a one-second step", ChartRun({2023, 12, 15, 21, 0, 0}, 1, 1), false},
        // Half a day either side, not half of its thousand-day step.
        {"one row of a long step", ChartRun({2023, 12, 15, 21, 0, 0}, 1, 1000 * 86400), false},
        {"the first accepted day", ChartRun({1, 1, 1, 0, 0, 0}, 3, 86400), false},
        {"the last accepted instant", ChartRun({9999, 12, 31, 23, 59, 59}, 1, 86400), false},
        {"the calendar reform", ChartRun({1582, 10, 1, 21, 0, 0}, 21, 86400), false},
        {"with the weather", ChartRun({2026, 3, 1, 21, 0, 0}, 31, 86400), true},
    };
    for (const DocumentCase& c : kCases) {
        SCOPED_TRACE(c.what);
        std::optional<ChartWeather> weather;
        if (c.with_weather) {
            weather = ChartWeather{7, std::vector<bool>(31, false)};
            weather->lost[4] = true;
        }
        const std::string svg = SvgChart(c.config, weather);
        const SvgDocument document = ReadSvg(svg);
        ASSERT_EQ(document.error, "");
        EXPECT_EQ(document.root_name, "svg");
        EXPECT_EQ(document.root_namespace, kSvgNamespace);
        EXPECT_EQ(document.root.at("width"), "210mm");
        EXPECT_EQ(document.root.at("height"), "297mm");
        EXPECT_EQ(svg.find("nan"), std::string::npos);
        EXPECT_EQ(svg.find("inf"), std::string::npos);
        const bool coarse = c.config.step_seconds > kChartCurveStepSeconds;
        for (const char* numeral : kNumerals) {
            SCOPED_TRACE(numeral);
            ASSERT_TRUE(document.by_id.count(std::string("curve-") + numeral));
            EXPECT_EQ(document.by_id.at(std::string("curve-") + numeral).at("d").substr(0, 1), "M");
            const auto dots = document.circles_in.find(std::string("dots-") + numeral);
            EXPECT_EQ(dots == document.circles_in.end() ? 0 : dots->second,
                      coarse ? c.config.count : 0);
        }
        EXPECT_EQ(document.by_id.count("weather-lost"), c.with_weather ? 1u : 0u);
    }
}

// A row a night for a month: the dots of the run's own instants, and the
// curves between nights (at midday, where joining the nights' dots would
// cut the corners of the elongations), lie at the X of the CSV, west on the
// left. Where a curve runs nearly across the page, the height of a pixel
// row spans several pixels of X; those places are left out.
TEST_F(ChartPicture, SatellitesLieAtTheXOfTheCsvOnTheNightsAndBetween) {
    const Config config = ChartRun({2026, 3, 1, 21, 0, 0}, 31, 86400);
    const RenderedChart chart = Render(config);
    ASSERT_EQ(chart.document.error, "");
    constexpr double kSteepest = 1.5;
    int checked = 0;
    int at_elongation = 0;
    for (std::int64_t half_days = 0; half_days < 2 * config.count - 1; ++half_days) {
        const PixelRow row =
            RowNear(chart, config, static_cast<double>(half_days * config.step_seconds / 2));
        const std::array<double, 4> x = CsvXOfRun(config, row.seconds);
        for (std::size_t s = 0; s < x.size(); ++s) {
            // Where another satellite is close, its line may cover this one.
            bool alone = true;
            for (std::size_t other = 0; other < x.size(); ++other) {
                alone = alone && (other == s || std::fabs(x[other] - x[s]) > 2.5);
            }
            if (!alone || Slope(config, row.seconds, s) > kSteepest) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << kNumerals[s] << " at +" << row.seconds << " s, X "
                                            << x[s] << (half_days % 2 ? "" : " (a dot)"));
            const double expected = kChartCentreX - kPixelsPerRadius * x[s];
            const QColor colour =
                ColourOf(chart.document, std::string("curve-") + kNumerals[s], "stroke");
            const std::optional<double> found = CurveCentre(chart, row.row, colour, expected);
            ASSERT_TRUE(found.has_value());
            EXPECT_NEAR(*found, expected, kCurvePositionTolerance);
            ++checked;
            at_elongation += half_days % 2 == 1 && Slope(config, row.seconds, s) < 0.3 ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 60);
    EXPECT_GT(at_elongation, 5);
}

// Rows every 10 minutes: the curves run through the rows themselves.
TEST_F(ChartPicture, FineRowsAreDrawnThroughThemselves) {
    const Config config = ChartRun({2026, 3, 10, 0, 0, 0}, 144, 600);
    const RenderedChart chart = Render(config);
    int checked = 0;
    for (std::int64_t step = 5; step < config.count; step += 11) {
        const PixelRow row =
            RowNear(chart, config, static_cast<double>(step * config.step_seconds));
        const std::array<double, 4> x = CsvXOfRun(config, row.seconds);
        for (std::size_t s = 0; s < x.size(); ++s) {
            SCOPED_TRACE(testing::Message() << kNumerals[s] << " row " << step << ", X " << x[s]);
            const double expected = kChartCentreX - kPixelsPerRadius * x[s];
            const std::optional<double> found = CurveCentre(
                chart, row.row,
                ColourOf(chart.document, std::string("curve-") + kNumerals[s], "stroke"), expected);
            ASSERT_TRUE(found.has_value());
            // Curves may cross here; the nearest run of the colour is then
            // the crossing, no farther than the tolerance either.
            EXPECT_NEAR(*found, expected, kCurvePositionTolerance);
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

// An hourly run over two days of May 2026, when Jupiter sets in the night:
// each row's shade follows the CSV's flags.
TEST_F(ChartPicture, DayAndJupiterBelowTheHorizonAreShadedClearNightsAreNot) {
    const Config config = ChartRun({2026, 5, 20, 0, 0, 0}, 48, 3600);
    const RenderedChart chart = Render(config);
    enum Kind { kClear, kDay, kHidden };
    const auto kind_at = [&](std::int64_t row) {
        const EphemerisRow computed =
            ComputeRow(FromSeconds(config.from_seconds + row * config.step_seconds));
        return computed.is_daytime ? kDay : computed.jupiter_hidden ? kHidden : kClear;
    };
    const QColor day = ColourOf(chart.document, "day", "fill");
    const QColor hidden = ColourOf(chart.document, "jupiter-hidden", "fill");
    const QColor clear(Qt::white);
    std::map<Kind, int> checked;
    for (std::int64_t row = 1; row + 1 < config.count; ++row) {
        const Kind kind = kind_at(row);
        if (kind_at(row - 1) != kind || kind_at(row + 1) != kind) {
            continue;  // a change of shade lies somewhere in between
        }
        SCOPED_TRACE(testing::Message() << "row " << row << ", kind " << kind);
        // Off the hour, clear of the midnight lines.
        const double y = ChartY(config, (static_cast<double>(row) + 0.3) * 3600);
        const QColor& expected = kind == kDay ? day : kind == kHidden ? hidden : clear;
        EXPECT_LT(Distance(CommonestColour(chart, y), expected), 8)
            << std::hex << CommonestColour(chart, y);
        ++checked[kind];
    }
    EXPECT_GT(checked[kClear], 0);
    EXPECT_GT(checked[kDay], 0);
    EXPECT_GT(checked[kHidden], 0);
}

TEST_F(ChartPicture, LostNightsAreHatchedOverTheirWholeStep) {
    const Config config = ChartRun({2026, 3, 1, 21, 0, 0}, 31, 86400);
    ChartWeather weather{12, std::vector<bool>(31, false)};
    for (const std::size_t row : {2, 3, 17}) {
        weather.lost[row] = true;
    }
    const RenderedChart chart = Render(config, weather);
    const QColor hatch = ColourOf(chart.document, "weather-hatch", "stroke");
    for (std::size_t row = 0; row < weather.lost.size(); ++row) {
        for (const double fraction : {-0.4, 0.0, 0.4}) {
            SCOPED_TRACE(testing::Message() << "row " << row << " " << fraction);
            const double y = ChartY(config, (static_cast<double>(row) + fraction) * 86400);
            const double share = ShareOfColour(chart, y, hatch);
            if (weather.lost[row]) {
                EXPECT_GT(share, 0.05);
            } else {
                EXPECT_LT(share, 0.02);
            }
        }
    }
}

}  // namespace
}  // namespace ephem
