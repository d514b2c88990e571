// SPDX-License-Identifier: GPL-3.0-or-later
// Runs jupiter-ephem as a user does, with its output in pipes, and reads
// what it prints.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/tolerances.h"

#include "tests/support/split.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/clock_instant.h"
#include "core/message_text.h"
#include "core/satellites.h"
#include "core/skycheck.h"
#include "core/weather.h"
#include "tools/jupiter-ephem/chart.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/run.h"

// Starts the built program as a separate process, collects its output, its messages and the way it
// ended, and compares them with calls to the same library code, with other runs, or with fixed
// text. RunEphem does the work for almost every test: it spawns the program, drains both pipes
// together and leaves the end of the process to Wait. ReadCsv and ReadJson then turn the output
// into maps from column to text, which Number reads as values. The environment declared here is
// passed on to the program, so a test can steer a run with setenv, and must undo that afterwards
// because all tests share it.
extern char** environ;

namespace ephem {

using simulator::CivilTime;
using simulator::FormatClock;
using simulator::FormatDate;
using simulator::FromSeconds;
using simulator::kSecondsPerDay;
using simulator::ParseInstant;
using simulator::ToSeconds;
using namespace simulator::french_literals;

namespace {

using namespace ::test_support;

// A run that could not be started keeps the defaults: status -1, signal 0 and empty texts.
struct Outcome {
    int exit_status = -1;  // -1 when the program did not exit normally
    // Number of the signal that ended the program, or 0 if none did. A test checks it for 0 where
    // a crash or a broken pipe must not kill the program.
    int signal = 0;
    std::string out;
    std::string err;
};

// kDevFull connects standard output to /dev/full, a Linux device on which every write fails for
// lack of space.
enum class Stdout { kPipe, kDevFull };

// Makes one read, of up to 64 KiB, and leaves it to the caller to poll again for more. End of file
// and a read error both clear `open`; the descriptor itself stays open, and closing it is the
// caller's task.
void ReadInto(int fd, std::string& text, bool& open) {
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    } else {
        open = false;
    }
}

// Blocks until the process ends, so it is called after its pipes are drained or closed: a program
// still waiting for room in a full pipe would never get there. The outcome comes in with the two
// texts and leaves with either a status or a signal filled in.
Outcome Wait(pid_t pid, Outcome outcome) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status)) {
        outcome.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

// Starts the program without a shell. With `stdout_limit`, the reading end
// of its standard output is closed after that many bytes, as `| head` does.
// `limits` are the resource limits of the run, as options of util-linux's
// prlimit ("--as=60000000"), which then starts the program.
Outcome RunEphem(const std::vector<std::string>& arguments, Stdout where = Stdout::kPipe,
                 std::size_t stdout_limit = 0, const std::vector<std::string>& limits = {}) {
    // In each pair, index 0 is the end this process reads and index 1 the end the program writes.
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is empty, so the run cannot wait on the terminal of whoever started the
    // tests.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (where == Stdout::kDevFull) {
        // The pipe for standard output exists all the same. Nothing holds its writing end once it
        // is closed below, so the first read reports the end of file and the loop needs no special
        // case.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    // File actions run in the order they are added, so the copies on descriptors 1 and 2 are made
    // before the originals are closed. The program must not keep the reading ends: its own copy
    // would hold the pipe open after this process closes its end, and the broken pipe would go
    // unnoticed.
    for (const int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<std::string> words;
    if (!limits.empty()) {
        words.emplace_back("prlimit");
        words.insert(words.end(), limits.begin(), limits.end());
        // Ends prlimit's own options; without it, prlimit would try to read the program's --from
        // or --count as its own.
        words.emplace_back("--");
    }
    words.emplace_back(JUPITER_EPHEM_PATH);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `words`, so that vector must not change from here
    // until the process is started.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // The list of arguments has to end with a null pointer.
    argv.push_back(nullptr);
    const std::string& program = words.front();
    pid_t pid = 0;
    // Returns an error number instead of setting errno, and looks the name up in PATH, which is
    // how a bare "prlimit" is found.
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // This process must give up its writing ends too, or the reads below would never see the end
    // of the output.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (spawned != 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        ADD_FAILURE() << "posix_spawn " << program << ": " << spawned;
        return {};
    }
    Outcome outcome;
    bool out_open = true;
    bool err_open = true;
    // Both pipes are served in turn as data arrives. Reading one to its end first could block for
    // ever: the program would fill the other pipe and stop there, with neither side able to go on.
    while (out_open || err_open) {
        // poll ignores a negative descriptor and reports no event for it, which is how a finished
        // pipe is left out.
        pollfd fds[2] = {{out_open ? out_pipe[0] : -1, POLLIN, 0},
                         {err_open ? err_pipe[0] : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            break;
        }
        // Once the writer has gone and the pipe is empty, POLLHUP can come without POLLIN; the
        // read that follows returns 0 and marks the pipe as finished.
        if (out_open && (fds[0].revents & (POLLIN | POLLHUP))) {
            ReadInto(out_pipe[0], outcome.out, out_open);
            // The limit is checked after a whole read, so the text may be longer than the limit by
            // what that read brought.
            if (stdout_limit > 0 && outcome.out.size() >= stdout_limit) {
                out_open = false;
            }
        }
        if (err_open && (fds[1].revents & (POLLIN | POLLHUP))) {
            ReadInto(err_pipe[0], outcome.err, err_open);
        }
        // Closed inside the loop and not after it, because this is what breaks the pipe for the
        // program. Left open, a program blocked on a full standard output would keep its standard
        // error open as well, and the loop would not end. The -1 prevents a second close.
        if (!out_open && out_pipe[0] >= 0) {
            close(out_pipe[0]);
            out_pipe[0] = -1;
        }
    }
    // Still open at this point only if poll failed and ended the loop early.
    if (out_pipe[0] >= 0) {
        close(out_pipe[0]);
    }
    close(err_pipe[0]);
    return Wait(pid, std::move(outcome));
}

using test_support::Split;

// A CSV output as one map of column to text per row.
std::vector<std::map<std::string, std::string>> ReadCsv(const std::string& text,
                                                        char separator = ',') {
    const std::vector<std::string> lines = Split(text, '\n');
    std::vector<std::map<std::string, std::string>> rows;
    // Empty output gives no rows, which also protects the reading of the header line below.
    if (lines.empty()) {
        return rows;
    }
    const std::vector<std::string> keys = Split(lines[0], separator);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string> values = Split(lines[l], separator);
        // A row of the wrong length is reported, but the loop below still stops at the shorter of
        // the two lists. Fields are not unquoted: the reader relies on no value holding the
        // separator.
        EXPECT_EQ(values.size(), keys.size()) << lines[l];
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            row[keys[i]] = values[i];
        }
        rows.push_back(row);
    }
    return rows;
}

// The flat objects of the JSON output: "key":value pairs, strings unquoted.
std::vector<std::map<std::string, std::string>> ReadJson(const std::string& text) {
    std::vector<std::map<std::string, std::string>> rows;
    for (std::string line : Split(text, '\n')) {
        EXPECT_TRUE(line.size() > 2 && line.front() == '{' && line.back() == '}') << line;
        line = line.substr(1, line.size() - 2);
        std::map<std::string, std::string> row;
        // Cutting at each comma is enough here because the objects are flat and no value contains
        // one.
        for (const std::string& pair : Split(line, ',')) {
            // The first colon ends the key; a time has more of them in its value.
            const std::size_t colon = pair.find(':');
            EXPECT_TRUE(pair.size() > 2 && pair.front() == '"' && colon != std::string::npos)
                << pair;
            if (colon == std::string::npos) {
                continue;
            }
            std::string value = pair.substr(colon + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                // With the quotes gone, a JSON row holds the same texts as the CSV row and the two
                // maps can be compared directly.
                value = value.substr(1, value.size() - 2);
            }
            // The key loses its two quotes: in "time":"12:00:00" the colon is at index 6, so the 4
            // characters from index 1 are taken.
            row[pair.substr(1, colon - 2)] = value;
        }
        rows.push_back(row);
    }
    return rows;
}

double Number(const std::map<std::string, std::string>& row, const std::string& key) {
    const auto it = row.find(key);
    if (it == row.end()) {
        ADD_FAILURE() << "no column " << key;
        // A value that is near nothing, so that an EXPECT_NEAR on a missing column fails as well.
        return NAN;
    }
    char* end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    // The whole text has to be a number: strtod would stop at the comma of "1,5" and return 1, and
    // this check reports it.
    EXPECT_EQ(*end, '\0') << key << " = " << it->second;
    return value;
}

// The column of satellite s (0 to 3) under a prefix: "x1" .. "x4".
std::string Numbered(const char* prefix, int s) {
    std::string key = prefix;
    // Satellites count from 0 here and from 1 in the column names, so 0 gives '1' and 3 gives '4'.
    key += static_cast<char>('1' + s);
    return key;
}

// Printed values carry half a unit of their last decimal (kTo6Decimals for
// the offsets, kTo9Decimals for the sky); the table's two decimals against
// the CSV's differ by kTo2Decimals at most, their own rounding apart.

TEST(JupiterEphem, CsvAtJ2000MatchesTheSimulator) {
    const Outcome run = RunEphem({"--from", "2000-01-01 12:00", "--count", "1", "--format", "csv"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto rows = ReadCsv(run.out);
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.at("date"), "2000-01-01");
    EXPECT_EQ(row.at("time"), "12:00:00");
    EXPECT_EQ(row.at("jd"), "2451545.00000000");

    // The simulator at JD 2451545.0: MoonDx1..4 (tests/core/satellites_reference.py),
    // and the altitude check at the site (-3.36, 44.0) for 1 January 2000,
    // 12:00:00, the J2000 case of skycheck_test.cpp, which PyEphem confirms.
    const int kMoonDx[4] = {9, 5, 24, -149};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(row.at(Numbered("dx", s)), std::to_string(kMoonDx[s]));
    }
    EXPECT_NEAR(Number(row, "sun_alt"), 22.93, kTo2Decimals);
    EXPECT_NEAR(Number(row, "jupiter_alt"), -1.16, kTo2Decimals);
    EXPECT_NEAR(Number(row, "sun_ra"), 18.7525, kTo4Decimals);
    EXPECT_NEAR(Number(row, "jupiter_ra"), 1.5913, kTo4Decimals);
    // Follows from the altitudes above: the Sun at 22.93 degrees is up, and Jupiter at -1.16 is
    // below the horizon.
    EXPECT_EQ(row.at("daytime"), "1");
    EXPECT_EQ(row.at("jupiter_hidden"), "1");

    // And the same code called here.
    const simulator::SatellitePlacement placement = simulator::PlaceSatellites(2451545.0);
    // The sky check takes a Modified Julian Date, 2400000.5 less than the Julian date used for the
    // satellites: 2451545.0 becomes 51544.5, the same instant.
    const simulator::SkyCheck sky = simulator::CheckSky(51544.5, -3.36, 44.0);
    for (int s = 0; s < 4; ++s) {
        EXPECT_NEAR(Number(row, Numbered("x", s)), placement.x[s], kTo6Decimals);
        EXPECT_NEAR(Number(row, Numbered("y", s)), placement.y[s], kTo6Decimals);
        EXPECT_EQ(row.at(Numbered("dx", s)), std::to_string(placement.moon_dx[s]));
    }
    const std::pair<const char*, double> kSky[] = {
        {"sun_ra", sky.sun.right_ascension_h},
        {"sun_dec", sky.sun.declination_deg},
        {"sun_alt", sky.sun.altitude_deg},
        {"jupiter_ra", sky.jupiter.right_ascension_h},
        {"jupiter_dec", sky.jupiter.declination_deg},
        {"jupiter_alt", sky.jupiter.altitude_deg},
        {"jupiter_earth_dist", sky.jupiter_earth_distance_au},
        {"sun_lon", sky.sun_geocentric.longitude},
        {"sun_lat", sky.sun_geocentric.latitude},
        {"sun_dist", sky.sun_geocentric.radius},
        {"jupiter_lon", sky.jupiter_heliocentric.longitude},
        {"jupiter_lat", sky.jupiter_heliocentric.latitude},
        {"jupiter_dist", sky.jupiter_heliocentric.radius},
    };
    // The key is added to the message because the thirteen comparisons share one line of code.
    for (const auto& [key, value] : kSky) {
        EXPECT_NEAR(Number(row, key), value, kTo9Decimals) << key;
    }
}

// Nine rows 150 minutes apart span 20 hours, from 16:30 to 12:30 the next day, long enough to meet
// three different observation texts. No format is given, so the list alone produces the table.
const std::vector<std::string> kEvening = {"--from", "2023-12-15T16:30", "--count",
                                           "9",      "--step",           "150m"};

// Works on its own copy of `words`, so a shared list such as kEvening stays as it was for the next
// run.
std::vector<std::string> With(std::vector<std::string> words,
                              const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

TEST(JupiterEphem, TheThreeFormatsGiveTheSameNumbers) {
    const Outcome csv = RunEphem(With(kEvening, {"--format", "csv"}));
    const Outcome json = RunEphem(With(kEvening, {"--format", "json"}));
    const Outcome table = RunEphem(kEvening);
    for (const Outcome* run : {&csv, &json, &table}) {
        ASSERT_EQ(run->exit_status, 0) << run->err;
    }
    const auto csv_rows = ReadCsv(csv.out);
    const auto json_rows = ReadJson(json.out);
    ASSERT_EQ(csv_rows.size(), 9u);
    // An exact comparison of texts, with no tolerance: both formats must print the same digits.
    // The tests on the table below can then use the CSV rows alone.
    ASSERT_EQ(json_rows, csv_rows);

    // The table: two header lines, then date, time, X I..IV, the two
    // altitudes, the observation text, the strip.
    const std::vector<std::string> lines = Split(table.out, '\n');
    ASSERT_EQ(lines.size(), 2 + csv_rows.size());
    std::set<std::string> observations;
    for (std::size_t r = 0; r < csv_rows.size(); ++r) {
        const auto& row = csv_rows[r];
        const std::string& line = lines[2 + r];
        SCOPED_TRACE(line);
        std::istringstream words(line);
        std::string date;
        std::string time;
        double x[4];
        double sun_alt = 0;
        double jupiter_alt = 0;
        // Extraction skips the padding between columns, so this reads the numbers without
        // depending on column widths, and accepts the plus sign of the altitudes.
        words >> date >> time >> x[0] >> x[1] >> x[2] >> x[3] >> sun_alt >> jupiter_alt;
        ASSERT_FALSE(words.fail());
        EXPECT_EQ(date, row.at("date"));
        EXPECT_EQ(time, row.at("time"));
        for (int s = 0; s < 4; ++s) {
            // Both sides were rounded from one value, here to 2 decimals and there to 6; kRoundoff
            // leaves room for the binary error of the subtraction itself.
            EXPECT_NEAR(x[s], Number(row, Numbered("x", s)), kTo2Decimals + kRoundoff);
        }
        EXPECT_NEAR(sun_alt, Number(row, "sun_alt"), kTo2Decimals + kRoundoff);
        EXPECT_NEAR(jupiter_alt, Number(row, "jupiter_alt"), kTo2Decimals + kRoundoff);
        const std::string observation =
            std::string(ObservationText(row.at("daytime") == "1", row.at("jupiter_hidden") == "1"));
        // The two spaces on either side make this the whole text of the column, not a part of a
        // longer one.
        EXPECT_NE(line.find("  " + observation + "  "), std::string::npos);
        observations.insert(observation);
        std::array<double, 4> csv_x{};
        for (int s = 0; s < 4; ++s) {
            csv_x[s] = Number(row, Numbered("x", s));
        }
        // The strip is the end of the line and uses one byte per column, so its width also serves
        // as a byte count. It is redrawn from the CSV's x, which carries enough decimals to round
        // to the same columns.
        EXPECT_EQ(line.substr(line.size() - kStripWidth), StripPicture(csv_x));
    }
    // The evening covers daylight, a night with Jupiter up and Jupiter set.
    EXPECT_EQ(observations.size(), 3u) << testing::PrintToString(observations);
}

TEST(JupiterEphem, DecimalCommaForSpreadsheets) {
    const Outcome plain = RunEphem(With(kEvening, {"--format", "csv"}));
    const Outcome comma = RunEphem(With(kEvening, {"--format", "csv", "--decimal-comma"}));
    ASSERT_EQ(comma.exit_status, 0) << comma.err;
    // The CSV has no text that needs a point, so none at all may remain.
    EXPECT_EQ(comma.out.find('.'), std::string::npos);
    std::string expected = plain.out;
    // One pass, so that a comma written in place of a point is not taken for a separator and
    // changed again.
    for (char& c : expected) {
        c = c == ',' ? ';' : c == '.' ? ',' : c;
    }
    EXPECT_EQ(comma.out, expected);

    const Outcome json = RunEphem(With(kEvening, {"--format", "json"}));
    const Outcome json_comma = RunEphem(With(kEvening, {"--format", "json", "--decimal-comma"}));
    EXPECT_EQ(json_comma.out, json.out);

    const Outcome table_comma = RunEphem(With(kEvening, {"--decimal-comma"}));
    ASSERT_EQ(table_comma.exit_status, 0) << table_comma.err;
    const std::vector<std::string> lines = Split(table_comma.out, '\n');
    ASSERT_GT(lines.size(), 2u);
    // The first row: the table begins with two header lines.
    std::istringstream words(lines[2]);
    std::string date, time, x1;
    words >> date >> time >> x1;
    const std::size_t mark = x1.find(',');
    ASSERT_NE(mark, std::string::npos) << lines[2];
    // strtod expects a point in the C locale, so the comma is put back before reading.
    x1[mark] = '.';
    EXPECT_NEAR(std::strtod(x1.c_str(), nullptr), Number(ReadCsv(plain.out)[0], "x1"),
                kTo2Decimals + kRoundoff);
}

struct BadInput {
    std::vector<std::string> arguments;
    std::string named;  // what the message must name
};

// Bad input ends with status 2, which tells it apart from a run that fails while writing, with
// status 1. Nothing may reach standard output, so a script that reads it does not get half a
// result.
TEST(JupiterEphem, BadInputIsOneFrenchLineAndStatus2WithNothingOnStdout) {
    // Besides malformed texts, there are dates that do not exist: 29 February in a common year,
    // and 10 October 1582, which lies among the days the calendar reform skipped. In the last case
    // 32 daily rows from 1 December would end on 1 January of year 10000; 31 would still fit.
    const BadInput kBadInputs[] = {
        {{"--from", "2023-02-29"}, "2023-02-29"},
        {{"--from", "2023-04-31 10:00"}, "2023-04-31 10:00"},
        {{"--from", "2023-13-01"}, "2023-13-01"},
        {{"--from", "2023-06-01 24:00"}, "2023-06-01 24:00"},
        {{"--from", "2023-06-01 12:60"}, "2023-06-01 12:60"},
        {{"--from", "1582-10-10"}, "1582-10-10"},
        {{"--from", "0000-01-01"}, "0000-01-01"},
        {{"--from", "2023/06/01"}, "2023/06/01"},
        {{"--from", "demain"}, "demain"},
        {{"--count", "0"}, "« 0 »"},
        {{"--count", "-3"}, "« -3 »"},
        {{"--count", "2.5"}, "« 2.5 »"},
        {{"--count", "dix"}, "« dix »"},
        {{"--count", "10000001"}, "« 10000001 »"},
        {{"--step", "0d"}, "« 0d »"},
        {{"--step", "-1h"}, "« -1h »"},
        {{"--step", "1.5h"}, "« 1.5h »"},
        {{"--step", "h"}, "« h »"},
        {{"--step", "3w"}, "« 3w »"},
        {{"--format", "xml"}, "« xml »"},
        {{"--bogus"}, "« --bogus »"},
        {{"2000-01-01"}, "« 2000-01-01 »"},
        {{"--count"}, "--count"},
        {{"--from"}, "--from"},
        {{"--step"}, "--step"},
        {{"--format"}, "--format"},
        {{"--format", "csv", "--count", "5", "--step", "1x"}, "« 1x »"},
        {{"--from", "9999-12-01", "--count", "32"}, "9999-12-01"},
    };
    for (const BadInput& bad : kBadInputs) {
        SCOPED_TRACE(testing::PrintToString(bad.arguments));
        const Outcome run = RunEphem(bad.arguments);
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_EQ(run.out, "");
        // Needed for the next check: on an empty message find returns npos, and size() - 1 wraps
        // round to the same number, so the two would compare equal.
        ASSERT_FALSE(run.err.empty());
        // The first line break is the last character, which means exactly one complete line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        // With a starting position of 0, rfind can match nowhere but at the front, so this tests
        // the beginning of the message.
        EXPECT_EQ(run.err.rfind("jupiter-ephem : "_fr, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(simulator::FrenchTypography(bad.named)), std::string::npos)
            << run.err;
    }
}

// Bytes that are not UTF-8 are shown as '?' and cut like characters, so a
// huge argument of continuation bytes only still gives a short line.
TEST(JupiterEphem, AnArgumentOfInvalidBytesGivesAShortLine) {
    // Just under the 131072 bytes that Linux commonly allows for a single argument, so the program
    // does get to start. Each byte is a UTF-8 continuation byte with no character before it.
    const std::string continuation(131000, '\x80');
    // What is left of the argument after the cut: 60 question marks and an ellipsis.
    const std::string shown = std::string(60, '?') + "…";
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{continuation},
                                                      {"--count", continuation},
                                                      {"--from", continuation},
                                                      {"--step", continuation},
                                                      {"--format", continuation}}) {
        // Names the option instead of printing the arguments, one of which is 131000 bytes long.
        SCOPED_TRACE(arguments.size() == 1 ? std::string("alone") : arguments.front());
        const Outcome run = RunEphem(arguments);
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_LT(run.err.size(), 400u);
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find("«\u00a0" + shown + "\u00a0»"), std::string::npos) << run.err;
    }
}

TEST(JupiterEphem, ThirtyRowsOneDayApartByDefault) {
    const Outcome given = RunEphem({"--from", "2024-02-27 21:30", "--format", "csv"});
    ASSERT_EQ(given.exit_status, 0) << given.err;
    const auto rows = ReadCsv(given.out);
    ASSERT_EQ(rows.size(), 30u);
    // 2024 is a leap year: 27, 28, 29 February, then March.
    EXPECT_EQ(rows[2].at("date"), "2024-02-29");
    EXPECT_EQ(rows[3].at("date"), "2024-03-01");
    EXPECT_EQ(rows[29].at("date"), "2024-03-27");

    // Without --from the run starts at the local clock's reading.
    const auto clock = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The fields of std::tm count years from 1900 and months from 0.
        return ToSeconds({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec});
    };
    // The program reads its clock somewhere between this reading and the one after the run, so its
    // start must lie between the two, however slow the run is. Both processes share one time zone
    // through the environment.
    const std::int64_t before = clock();
    const Outcome now = RunEphem({"--format", "csv"});
    const std::int64_t after = clock();
    ASSERT_EQ(now.exit_status, 0) << now.err;
    const auto now_rows = ReadCsv(now.out);
    ASSERT_EQ(now_rows.size(), 30u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string error;
        const auto time =
            ParseInstant(now_rows[r].at("date") + " " + now_rows[r].at("time"), error);
        ASSERT_TRUE(time.has_value()) << error;
        // Takes off the r days between this row and the first, so each of the 30 rows has to lead
        // back to the same start: row 3 loses 3 × 86400 s.
        const std::int64_t start = ToSeconds(*time) - static_cast<std::int64_t>(r) * kSecondsPerDay;
        EXPECT_GE(start, before);
        EXPECT_LE(start, after);
    }
}

// More rows than one round of the program's workers, each at its exact
// second and in order.
TEST(JupiterEphem, LongRunsKeepTheirOrderAndExactInstants) {
    constexpr std::size_t kRows = 20000;
    // 20000 rows one second apart reach 04:33:19 the next day, so the run also crosses midnight
    // and the end of a year.
    const Outcome run = RunEphem({"--from", "2016-12-31 23:00", "--count", std::to_string(kRows),
                                  "--step", "1s", "--format", "csv"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), kRows + 1);
    const std::int64_t first = ToSeconds({2016, 12, 31, 23, 0, 0});
    for (std::size_t r = 0; r < kRows; ++r) {
        const CivilTime expected = FromSeconds(first + static_cast<std::int64_t>(r));
        const std::string& line = lines[r + 1];
        // Date, comma, time and comma take 10 + 1 + 8 + 1 = 20 characters. The first wrong row
        // ends the test, so a shift does not report thousands of rows.
        if (line.compare(0, 20, FormatDate(expected) + "," + FormatClock(expected) + ",") != 0) {
            FAIL() << "row " << r << ": " << line.substr(0, 20);
        }
    }
}

// A run with a seed adds one last column, whatever the format, and its rows
// are nights of day steps, observed at any hour: daytime is 0 and only the
// weather hides Jupiter; nothing else changes. Across the workers' chunks
// the nights follow the generator's draws one by one, the first row drawing
// nothing.
TEST(JupiterEphem, SeedAddsTheWeatherOfEachNight) {
    constexpr std::size_t kRows = 20000;
    // From noon, so that most plain rows are daytime.
    const std::vector<std::string> common = {"--from", "2026-03-20 12:00", "--count",
                                             std::to_string(kRows), "--format"};
    // The common words end with "--format", so the name of the format must be the first word added
    // after them.
    auto with = [&](const char* format, std::vector<std::string> more) {
        std::vector<std::string> words = common;
        words.push_back(format);
        words.insert(words.end(), more.begin(), more.end());
        const Outcome run = RunEphem(words);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        return Split(run.out, '\n');
    };
    const std::vector<std::string> plain = with("csv", {});
    const std::vector<std::string> seeded = with("csv", {"--seed", "1234"});
    const std::vector<std::string> json = with("json", {"--seed", "1234"});
    const std::vector<std::string> table = with("table", {"--seed", "1234"});
    // The three formats differ in their header lines: one in the CSV, none in the JSON, two in the
    // table. The loop below reads row r at r + 1, r and r + 2 accordingly.
    ASSERT_EQ(seeded.size(), kRows + 1);
    ASSERT_EQ(json.size(), kRows);
    ASSERT_EQ(table.size(), kRows + 2);
    EXPECT_EQ(seeded[0], plain[0] + ",weather");
    EXPECT_NE(table[1].find("  Observation (1 jour / pas)  "), std::string::npos) << table[1];
    const std::vector<std::string> keys = Split(plain[0], ',');
    const auto column = [&](const std::string& key) {
        // A name that is not found gives the number of keys, one past the last valid index; the
        // assertion on `hidden` below catches that.
        return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    };
    const std::size_t daytime = column("daytime");
    const std::size_t hidden = column("jupiter_hidden");
    ASSERT_LT(hidden, keys.size());
    // As the window shows the night in "1 jour / pas".
    const auto day_step_night = [&](const std::string& line, const std::string& flag) {
        std::vector<std::string> fields = Split(line, ',');
        fields[daytime] = "0";
        fields[hidden] = flag;
        std::string joined;
        // Every field gets a comma after it, the last one included, so the weather flag can be
        // appended directly as the extra column.
        for (const std::string& field : fields) {
            joined += field + ",";
        }
        return joined + flag;
    };

    simulator::WeatherRandom weather;
    // The test draws from its own generator with the seed given to the program, so the expected
    // nights do not come from the program's output.
    weather.set_seed(1234);
    std::size_t bad_nights = 0;
    for (std::size_t r = 0; r < kRows; ++r) {
        // The order of the two conditions matters: for r = 0 the second is not evaluated and
        // nothing is drawn. Each later row takes exactly one draw, and one draw more or less would
        // shift all the nights after it.
        const bool bad = r > 0 && simulator::IsBadWeather(weather.Next(10));
        bad_nights += bad ? 1 : 0;
        const std::string flag = bad ? "1" : "0";
        const std::string observation = bad ? "mauvais temps" : "oui";
        if (seeded[r + 1] != day_step_night(plain[r + 1], flag) ||
            json[r].find("\"daytime\":0,\"jupiter_hidden\":" + flag + ",") == std::string::npos ||
            !json[r].ends_with(",\"weather\":" + flag + "}") ||
            table[r + 2].find("  " + observation + "  ") == std::string::npos) {
            FAIL() << "row " << r << " (bad weather " << bad << "):\n"
                   << seeded[r + 1] << "\n"
                   << json[r] << "\n"
                   << table[r + 2];
        }
    }
    // With a fixed seed the count is the same at every run: between 3800 and 4200 bad nights out
    // of 20000.
    EXPECT_NEAR(static_cast<double>(bad_nights) / kRows, 0.2, 0.01) << "one night in five";
}

// The workers format chunks of rows side by side and the chunks are written
// in order: any count of workers, fewer or more than the chunks, gives the
// same bytes.
TEST(JupiterEphem, TheOutputDoesNotDependOnTheCountOfWorkers) {
    const std::vector<std::string> arguments = {
        "--from", "2016-12-31 23:00", "--count", "21000", "--step", "7m", "--format", "json"};
    const Outcome reference = RunEphem(arguments);
    ASSERT_EQ(reference.exit_status, 0) << reference.err;
    // JSON has no header line, so there are as many lines as rows.
    ASSERT_EQ(Split(reference.out, '\n').size(), 21000u);
    for (const char* workers : {"1", "3", "8", "64"}) {
        SCOPED_TRACE(testing::Message() << "JUPITER_EPHEM_WORKERS=" << workers);
        // Set in this process and inherited by the program started on the next line.
        ASSERT_EQ(setenv("JUPITER_EPHEM_WORKERS", workers, 1), 0);
        const Outcome run = RunEphem(arguments);
        // Removed before any assertion can leave the test, so that later runs use their usual
        // count of workers.
        unsetenv("JUPITER_EPHEM_WORKERS");
        ASSERT_EQ(run.exit_status, 0) << run.err;
        // Compares inside EXPECT_TRUE, so that a difference does not print two outputs of 21000
        // lines.
        EXPECT_TRUE(run.out == reference.out) << "the outputs differ";
    }
}

TEST(JupiterEphem, YearsOneTo9999GiveFiniteNumbers) {
    // 9998 steps of 365 days are 3649270 days, some 9991 years, so the run covers nearly the whole
    // accepted range and its last year begins with 99.
    const Outcome run =
        RunEphem({"--from", "0001-01-01", "--count", "9999", "--step", "365d", "--format", "csv"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), 10000u);
    EXPECT_EQ(lines.back().substr(0, 2), "99");
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string> fields = Split(lines[l], ',');
        ASSERT_EQ(fields.size(), 30u) << lines[l];
        // The first two fields are the date and the time; the other 28 have to be numbers.
        for (std::size_t f = 2; f < fields.size(); ++f) {
            char* end = nullptr;
            const double value = std::strtod(fields[f].c_str(), &end);
            // strtod reads "nan" and "inf" without complaint, so a complete read is not enough and
            // the value itself is tested.
            if (*end != '\0' || !std::isfinite(value)) {
                FAIL() << lines[l];
            }
        }
    }
}

TEST(JupiterEphem, AClosedPipeEndsQuietly) {
    // Ten million rows are far more than a pipe can hold, so the program is still writing when the
    // reading end closes after about 4 KiB. It must neither die from the signal nor report an
    // error: the reader simply had enough.
    const Outcome run =
        RunEphem({"--count", "10000000", "--step", "1s", "--format", "csv"}, Stdout::kPipe, 4096);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
}

// Rows, --help and --version alike: a write that fails is one line and
// status 1, as the window does for its --help and --version.
TEST(JupiterEphem, AFailedWriteIsReported) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--count", "3"}, {"--help"}, {"--version"}}) {
        SCOPED_TRACE(arguments.front());
        const Outcome run = RunEphem(arguments, Stdout::kDevFull);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        // The message is checked up to its opening parenthesis; the system's reason follows it and
        // has a test of its own.
        EXPECT_EQ(
            run.err.rfind("jupiter-ephem : écriture impossible sur la sortie standard ("_fr, 0), 0u)
            << run.err;
    }
}

// The system's reason in French, whatever the language of the account.
TEST(JupiterEphem, AFailedWriteIsReportedInFrench) {
    // LC_ALL overrides the other locale settings, so under "C" the system's own messages would
    // come out in English.
    ASSERT_EQ(setenv("LC_ALL", "C", 1), 0);
    const Outcome run = RunEphem({"--count", "3"}, Stdout::kDevFull);
    unsetenv("LC_ALL");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err,
              "jupiter-ephem\u00a0: écriture impossible sur la sortie standard (plus de place sur "
              "le disque)\n");
}

// The address space of a run, in bytes, and the default stack of its
// threads: the process runs in it, but a worker's stack of twice that space
// can never be had.
const std::vector<std::string> kNoThreadCanStart = {"--as=200000000", "--stack=400000000"};

struct LimitedRun {
    const char* what;
    std::vector<std::string> limits;
};

// Limits that school accounts and containers set: room for the process and
// a few workers, for no worker at all, or for no second process or thread
// (root is not held to that one, so it is left out when the tests run as
// root). Every worker that cannot start is one fewer, down to the calling
// thread alone, with the same output.
TEST(JupiterEphem, WorkersThatCannotStartLeaveTheOutputAsItIs) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit in an address-space limit";
#else
    // With "--nproc=1" the limit counts the processes and threads the user already has, so a new
    // thread is refused. The program itself still starts, because prlimit sets the limit and then
    // becomes the program instead of creating another process.
    std::vector<LimitedRun> runs = {
        {"60 MB of address space", {"--as=60000000"}},
        {"no room for a worker's stack", kNoThreadCanStart},
    };
    if (geteuid() != 0) {
        runs.push_back({"one process", {"--nproc=1"}});
    }
    for (const char* format : {"csv", "json", "table"}) {
        const std::vector<std::string> arguments = {"--from", "2000-01-01", "--count",  "30000",
                                                    "--step", "1m",         "--format", format};
        // Run without limits, once per format; each limited run has to match it byte for byte.
        const Outcome reference = RunEphem(arguments);
        ASSERT_EQ(reference.exit_status, 0) << reference.err;
        for (const LimitedRun& limited : runs) {
            SCOPED_TRACE(testing::Message() << format << ", " << limited.what);
            const Outcome run = RunEphem(arguments, Stdout::kPipe, 0, limited.limits);
            EXPECT_EQ(run.exit_status, 0) << run.err;
            // Losing workers is not an error for the user: the message stream stays empty as well.
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(run.out == reference.out) << "the outputs differ";
        }
    }
#endif
}

// A chart larger than the memory allowed: one French line and status 1,
// never an abort.
TEST(JupiterEphem, MemoryThatCannotBeHadIsOneLineAndStatus1) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit in an address-space limit";
#else
    // 100000 rows a minute apart span about 69 days, within what a chart accepts, so the parser
    // lets the run through and memory is what fails.
    const Outcome run =
        RunEphem({"--from", "2000-01-01", "--count", "100000", "--step", "1m", "--format", "svg"},
                 Stdout::kPipe, 0, {"--as=30000000"});
    // An exception for lack of memory that nobody caught would abort the process, and a signal
    // would show here.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err,
              "jupiter-ephem\u00a0: mémoire insuffisante, sortie interrompue\u202f; essayez avec "
              "moins de lignes (--count)\n");
#endif
}

// The chart is one document on stdout, the clock's month when alone.
TEST(JupiterEphem, TheChartIsOneSvgDocument) {
    const Outcome march =
        RunEphem({"--format", "svg", "--from", "2026-03-01 21:00", "--count", "31"});
    EXPECT_EQ(march.exit_status, 0);
    EXPECT_EQ(march.err, "");
    EXPECT_TRUE(march.out.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(march.out.ends_with("</svg>\n"));
    EXPECT_NE(march.out.find("mars 2026"), std::string::npos);
    EXPECT_NE(march.out.find("Du 1/3/2026 à 21:00 au 31/3/2026 à 21:00"), std::string::npos);
    const Outcome alone = RunEphem({"--format", "svg"});
    EXPECT_EQ(alone.exit_status, 0);
    // The dates depend on the day of the test, so only the fixed part of the caption is looked
    // for.
    EXPECT_NE(alone.out.find(" à 21:00 au "), std::string::npos);
}

// With a seed, the chart hatches the very nights the CSV's weather column
// loses, each over its whole day step.
TEST(JupiterEphem, TheChartHatchesTheSeedsLostNights) {
    const std::vector<std::string> run = {"--from", "2026-03-20 21:00", "--count",
                                          "33",     "--seed",           "0"};
    std::vector<std::string> csv_words = run;
    csv_words.insert(csv_words.end(), {"--format", "csv"});
    std::vector<std::string> svg_words = run;
    svg_words.insert(svg_words.end(), {"--format", "svg"});
    const Outcome csv = RunEphem(csv_words);
    const Outcome svg = RunEphem(svg_words);
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    ASSERT_EQ(svg.exit_status, 0) << svg.err;

    // Must repeat the start, count and step of the command line above, because ChartY works out
    // heights from them.
    Config config;
    config.from_seconds = ToSeconds({2026, 3, 20, 21, 0, 0});
    config.count = 33;
    config.step_seconds = kSecondsPerDay;
    std::vector<std::string> expected_tops;
    const auto rows = ReadCsv(csv.out);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].at("weather") == "1") {
            // A night's band begins half a step before its instant: for row 3 that is 2.5 × 86400
            // = 216000 s after the start of the chart.
            const double top = ChartY(config, (static_cast<double>(row) - 0.5) * 86400);
            // Rounded to one decimal, as the drawing writes it, so that the heights can be
            // compared as text.
            expected_tops.emplace_back(FixedText(top, 1, '.').view());
        }
    }
    ASSERT_EQ(expected_tops.size(), 5u);  // the help's worked example loses five nights

    const std::size_t group = svg.out.find("<g id=\"weather-lost\"");
    ASSERT_NE(group, std::string::npos);
    // Cuts out the group up to the first closing tag after it, which keeps the chart's other
    // rectangles out of the count and supposes no group nested inside.
    const std::string hatched = svg.out.substr(group, svg.out.find("</g>", group) - group);
    std::vector<std::string> tops;
    for (std::size_t at = hatched.find("<rect"); at != std::string::npos;
         at = hatched.find("<rect", at + 1)) {
        // The space in the pattern keeps attributes that merely end in y from matching, and the 4
        // characters of the pattern are skipped to reach the value.
        const std::size_t y = hatched.find(" y=\"", at) + 4;
        tops.push_back(hatched.substr(y, hatched.find('"', y) - y));
    }
    // The order counts too: the rectangles must come in the order of the nights.
    EXPECT_EQ(tops, expected_tops);
}

TEST(JupiterEphem, HelpAndVersionOnStdout) {
    const Outcome help = RunEphem({"--help"});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.err, "");
    // Compared with the text from the library linked into this test, so the program may add
    // nothing of its own around it.
    EXPECT_EQ(help.out, HelpText());
    const Outcome version = RunEphem({"--version"});
    EXPECT_EQ(version.exit_status, 0);
    // Two string literals joined by the preprocessor's value: the version is fixed when the test
    // is built.
    EXPECT_EQ(version.out, "jupiter-ephem " JUPITER_EPHEM_VERSION "\n");
}

// What the desktop saves for a session is what the program prints, rows
// formatted on workers included.
TEST(JupiterEphem, TheRunInMemoryIsTheProgramsRun) {
    // Covers the page formats, a CSV long enough to occupy workers, a date that does not exist and
    // a run without rows, so all three parts of the result are compared in success and in refusal.
    const std::vector<std::vector<std::string>> runs = {
        {"--from", "2026-03-20 21:00", "--count", "33", "--seed", "2", "--format", "fiche"},
        {"--from", "2026-03-20 21:00", "--count", "33", "--seed", "2", "--format", "solution"},
        {"--from", "1987-03-14", "--count", "9000", "--step", "7h", "--format", "csv",
         "--decimal-comma"},
        {"--from", "2026-02-30"},
        {"--version"},
    };
    for (const std::vector<std::string>& run : runs) {
        const std::vector<std::string_view> arguments(run.begin(), run.end());
        // The clock passed here differs from the one the program reads. That does no harm because
        // every run in the list either gives --from or prints only the version.
        const RunResult in_memory = ephem::Run(arguments, CivilTime{2026, 1, 1, 0, 0, 0});
        const Outcome program = RunEphem(run);
        EXPECT_EQ(in_memory.status, program.exit_status) << run.front();
        // Compared without printing the texts on failure, since one of them has 9000 rows.
        EXPECT_TRUE(in_memory.out == program.out) << run.front();
        EXPECT_EQ(in_memory.err, program.err) << run.front();
    }
}

}  // namespace
}  // namespace ephem
