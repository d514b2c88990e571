// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/message_text.h"
#include "core/session_start.h"
#include "core/window_options.h"
#include "tests/support/french_typography.h"

namespace ephem {

using simulator::CivilTime;
using simulator::FormatDate;
using simulator::FromSeconds;
using simulator::ToSeconds;
namespace {

// Checks how the words of a command line become a Config, or a one-line refusal in French. Tables
// of cases go first through the two value readers, ParseCount and ParseStep, then through
// ParseCommandLine by way of Parse, which supplies a fixed clock so that defaults do not depend on
// the day of the test. Other tests hold the table of options against both the help text and the
// parser, and pass the help and refusals of two programs through one typography check. In the
// tables of counts and steps, an expected 0 marks a refusal, which works because 0 is itself
// refused.
struct CountCase {
    const char* text;
    std::int64_t expected;  // 0: refused
    const char* reason;     // for a refusal, a fragment of the message
};

// Pins both ends of the range: 10000000 passes and 10000001 does not. Leading zeros are dropped,
// so "007" is 7 and "000" is refused as zero, not as malformed. The long run of nines does not fit
// in 64 bits and must get the message about the maximum instead of wrapping round to some accepted
// number. A plus sign, a space, a decimal part or an exponent makes the text malformed.
const CountCase kCountCases[] = {
    {"1", 1, ""},
    {"30", 30, ""},
    {"007", 7, ""},
    {"10000000", 10'000'000, ""},
    {"0", 0, "au moins une ligne"},
    {"000", 0, "au moins une ligne"},
    {"-3", 0, "négatif"},
    {"10000001", 0, "maximum de 10000000"},
    {"99999999999999999999999", 0, "maximum de 10000000"},
    {"abc", 0, "1 à 10000000"},
    {"", 0, "1 à 10000000"},
    {"2.5", 0, "1 à 10000000"},
    {"1e3", 0, "1 à 10000000"},
    {"+5", 0, "1 à 10000000"},
    {" 5", 0, "1 à 10000000"},
    {"5 ", 0, "1 à 10000000"},
};

TEST(ParseCount, PositiveIntegersUpToTenMillion) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        // Declared inside the loop so that a message left by one case cannot satisfy the search
        // made for the next.
        std::string error;
        const auto count = ParseCount(c.text, error);
        if (c.expected > 0) {
            // Stops the test here on a refusal, since the next line reads the value and an empty
            // optional has none.
            ASSERT_TRUE(count.has_value()) << error;
            EXPECT_EQ(*count, c.expected);
        } else {
            EXPECT_FALSE(count.has_value());
            // The message must quote the word as typed, even when it is empty.
            EXPECT_NE(error.find(simulator::GuillemetQuoted(c.text)), std::string::npos) << error;
            // The fragment goes through the same typography as the messages. Searched for with its
            // ordinary spaces, a text such as "unité « w »" would not match the no-break spaces of
            // the real one.
            EXPECT_NE(error.find(simulator::FrenchTypography(c.reason)), std::string::npos)
                << error;
        }
    }
}

// Same convention as CountCase, with the step given in seconds whatever unit the text uses.
struct StepCase {
    const char* text;
    std::int64_t expected_seconds;  // 0: refused
    const char* reason;
};

// Everything after the digits is taken as the unit and named in the refusal, so "10min" complains
// of "min" and "1D" of "D": units are lower case. With no digits or no unit the text is simply not
// recognised. The step of 3652000 days is 315532800000 s, beyond 32 bits, hence the LL; the limit
// lies between that and 4000000 days, and a number too long for 64 bits gets the same refusal.
const StepCase kStepCases[] = {
    {"1d", 86400, ""},
    {"12h", 43200, ""},
    {"30m", 1800, ""},
    {"90s", 90, ""},
    {"0007d", 7 * 86400, ""},
    {"3652000d", 3'652'000LL * 86400, ""},  // about the whole span of years 1 to 9999
    {"0h", 0, "nul"},
    {"0s", 0, "nul"},
    {"-1d", 0, "négatif"},
    {"-30m", 0, "négatif"},
    {"3w", 0, "unité « w »"},
    {"10min", 0, "unité « min »"},
    {"1D", 0, "unité « D »"},
    {"1.5h", 0, "pas reconnu"},
    {"h", 0, "pas reconnu"},
    {"12", 0, "pas reconnu"},
    {"", 0, "pas reconnu"},
    {"1 d", 0, "pas reconnu"},
    {"d1", 0, "pas reconnu"},
    {"4000000d", 0, "dépasse"},
    {"999999999999999999999999s", 0, "dépasse"},
};

// The zero and negative cases have reasons of their own, so a step that would repeat one instant
// or go back in time is told apart from a text that cannot be read.
TEST(ParseStep, PositiveIntegerAndUnitDHMOrS) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        std::string error;
        const auto step = ParseStep(c.text, error);
        if (c.expected_seconds > 0) {
            ASSERT_TRUE(step.has_value()) << error;
            EXPECT_EQ(*step, c.expected_seconds);
        } else {
            EXPECT_FALSE(step.has_value());
            EXPECT_NE(error.find(simulator::GuillemetQuoted(c.text)), std::string::npos) << error;
            EXPECT_NE(error.find(simulator::FrenchTypography(c.reason)), std::string::npos)
                << error;
        }
    }
}

using Action = ParsedCommandLine::Action;

// In mid-month and away from 21:00, so that a start taken from the clock cannot be confused with
// the chart's own start, the first of the month at 21:00.
const CivilTime kNow = {2024, 3, 15, 21, 30, 5};

// Takes the arguments without a program name in front. The views point into the caller's words,
// which therefore have to stay alive during the call.
ParsedCommandLine Parse(const std::vector<std::string>& words, const CivilTime& now = kNow) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    return ParseCommandLine(views, now);
}

// The expected Config is written in the order of its fields: start in seconds, count, step in
// seconds, format, decimal comma, weather seed, address.
struct AcceptedLine {
    std::vector<std::string> words;
    Config expected;
};

// With no words at all, the run starts at the clock's reading and has 30 rows one day apart in
// table form; each later line changes some of these and keeps the rest.
TEST(ParseCommandLine, OptionsWithTheirValuesAndDefaults) {
    const std::int64_t now = ToSeconds(kNow);
    const std::int64_t noon = ToSeconds({2000, 1, 1, 12, 0, 0});
    // When an option is repeated the last one wins, so "--count 3 --count 4" gives 4. The limit on
    // a chart is on its span: 367 daily rows have 366 steps between them and just fit, and 100000
    // rows at 5 minutes span about 347 days. Seeds go up to 4294967295, the largest 32-bit number.
    // The last line ends on the final second allowed, since 23:59:57 plus two steps of 1 s is
    // 23:59:59.
    const AcceptedLine kLines[] = {
        {{}, {now, 30, 86400, OutputFormat::kTable, false, std::nullopt, ""}},
        {{"--from", "2000-01-01 12:00"},
         {noon, 30, 86400, OutputFormat::kTable, false, std::nullopt, ""}},
        {{"--from=2000-01-01T12:00:00", "--count=5", "--step=30m", "--format=json"},
         {noon, 5, 1800, OutputFormat::kJson, false, std::nullopt, ""}},
        {{"--format", "csv", "--decimal-comma", "--count", "2", "--step", "90s"},
         {now, 2, 90, OutputFormat::kCsv, true, std::nullopt, ""}},
        {{"--count", "3", "--count", "4", "--format", "csv", "--format", "table"},
         {now, 4, 86400, OutputFormat::kTable, false, std::nullopt, ""}},
        // A chart page holds up to 366 days and 100000 rows.
        {{"--format", "svg", "--from", "2000-01-01 12:00", "--count", "367"},
         {noon, 367, 86400, OutputFormat::kSvg, false, std::nullopt, ""}},
        {{"--format", "svg", "--from", "2000-01-01 12:00", "--count", "100000", "--step", "5m"},
         {noon, 100000, 300, OutputFormat::kSvg, false, std::nullopt, ""}},
        // The solution and the sheet: a page holds 40 rows, the figures 1000.
        {{"--format", "solution", "--count", "40", "--seed", "2"},
         {now, 40, 86400, OutputFormat::kSolution, false, 2u, ""}},
        {{"--format", "fiche", "--count", "40"},
         {now, 40, 86400, OutputFormat::kSheet, false, std::nullopt, ""}},
        {{"--format", "fiche", "--address", "jupiter.html?seed=2&day-steps="},
         {now, 30, 86400, OutputFormat::kSheet, false, std::nullopt,
          "jupiter.html?seed=2&day-steps="}},
        {{"--format=solution-csv", "--count", "1000", "--step", "10m", "--decimal-comma"},
         {now, 1000, 600, OutputFormat::kSolutionCsv, true, std::nullopt, ""}},
        {{"--format", "solution-json"},
         {now, 30, 86400, OutputFormat::kSolutionJson, false, std::nullopt, ""}},
        // A weather seed, with steps of one day however written.
        {{"--seed", "7"}, {now, 30, 86400, OutputFormat::kTable, false, 7u, ""}},
        {{"--seed=4294967295", "--step", "24h", "--format", "csv"},
         {now, 30, 86400, OutputFormat::kCsv, false, 4294967295u, ""}},
        {{"--step", "86400s", "--seed", "0"},
         {now, 30, 86400, OutputFormat::kTable, false, 0u, ""}},
        // The last row may fall on the last accepted second.
        {{"--from", "9999-12-31 23:59:57", "--count", "3", "--step", "1s"},
         {ToSeconds({9999, 12, 31, 23, 59, 57}), 3, 1, OutputFormat::kTable, false, std::nullopt,
          ""}},
    };
    for (const AcceptedLine& line : kLines) {
        SCOPED_TRACE(testing::PrintToString(line.words));
        const ParsedCommandLine parsed = Parse(line.words);
        // The refusal's text is printed with a failure here, and the fields below are not looked
        // at unless the line was accepted.
        ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
        // Compared field by field so that a failure names the field; one added to Config needs a
        // line of its own here to be checked.
        EXPECT_EQ(parsed.config.from_seconds, line.expected.from_seconds);
        EXPECT_EQ(parsed.config.count, line.expected.count);
        EXPECT_EQ(parsed.config.step_seconds, line.expected.step_seconds);
        EXPECT_EQ(parsed.config.format, line.expected.format);
        EXPECT_EQ(parsed.config.decimal_comma, line.expected.decimal_comma);
        EXPECT_EQ(parsed.config.weather_seed, line.expected.weather_seed);
        EXPECT_EQ(parsed.config.address, line.expected.address);
    }
}

// The clock is part of the case, because the start and the count are worked out from the month it
// shows.
struct ChartMonthCase {
    CivilTime now;
    std::vector<std::string> words;
    CivilTime from;
    std::int64_t count;
    std::int64_t step_seconds;
};

// Without --from, the chart shows the clock's month: its first day at
// 21:00 and a row a day, or a row a step, up to its last day at 21:00.
TEST(ParseCommandLine, TheChartAloneIsTheClocksMonthAt21h) {
    // The count is the whole number of steps between the first and last day at 21:00, plus one.
    // March spans 30 days, or 720 h: steps of 6 h give 720 / 6 + 1 = 121 rows, and steps of 7 h
    // give 102 whole steps, so 103 rows. February has 28 days in 1900, which is not a leap year. A
    // given --count shortens the run but leaves its start on the first of the month.
    const ChartMonthCase kCases[] = {
        {kNow, {"--format", "svg"}, {2024, 3, 1, 21, 0, 0}, 31, 86400},
        {{2024, 2, 29, 23, 59, 59}, {"--format=svg"}, {2024, 2, 1, 21, 0, 0}, 29, 86400},
        {{2023, 2, 1, 0, 0, 0}, {"--format", "svg"}, {2023, 2, 1, 21, 0, 0}, 28, 86400},
        {{1900, 2, 3, 4, 5, 6}, {"--format", "svg"}, {1900, 2, 1, 21, 0, 0}, 28, 86400},
        // The calendar reform's October has 21 days.
        {{1582, 10, 20, 12, 0, 0}, {"--format", "svg"}, {1582, 10, 1, 21, 0, 0}, 21, 86400},
        {{9999, 12, 31, 23, 59, 59}, {"--format", "svg"}, {9999, 12, 1, 21, 0, 0}, 31, 86400},
        {kNow, {"--step", "6h", "--format", "svg"}, {2024, 3, 1, 21, 0, 0}, 121, 21600},
        {kNow, {"--step", "7h", "--format", "svg"}, {2024, 3, 1, 21, 0, 0}, 103, 25200},
        {kNow, {"--format", "svg", "--count", "5"}, {2024, 3, 1, 21, 0, 0}, 5, 86400},
        // With --from, the usual 30 rows.
        {kNow, {"--format", "svg", "--from", "2026-03-01"}, {2026, 3, 1, 0, 0, 0}, 30, 86400},
    };
    for (const ChartMonthCase& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.words) + " at " + FormatDate(c.now));
        const ParsedCommandLine parsed = Parse(c.words, c.now);
        ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
        EXPECT_EQ(FromSeconds(parsed.config.from_seconds), c.from);
        EXPECT_EQ(parsed.config.count, c.count);
        EXPECT_EQ(parsed.config.step_seconds, c.step_seconds);
    }
    // Other formats keep the clock's own instant.
    EXPECT_EQ(Parse({"--format", "table"}).config.from_seconds, ToSeconds(kNow));
}

// Words are read from left to right, and the first one that settles the matter ends the reading.
// So --help wins over the unknown option after it, but comes too late after a count of 0.
TEST(ParseCommandLine, HelpAndVersionActWhereTheyStand) {
    EXPECT_EQ(Parse({"--help"}).action, Action::kHelp);
    EXPECT_EQ(Parse({"--version"}).action, Action::kVersion);
    EXPECT_EQ(Parse({"--count", "5", "--help", "--bogus"}).action, Action::kHelp);
    EXPECT_EQ(Parse({"--count", "0", "--help"}).action, Action::kError);
    EXPECT_NE(HelpText().find("temps universel"), std::string_view::npos);
}

// The one table of options drives the parser, --help and the manual pages:
// each entry is complete in both languages, and takes a value exactly when
// the parser wants one.
TEST(OptionTable, EntriesCompleteAndAsTheParserReadsThem) {
    // Names met so far; a name must be absent before it is added, which catches an option listed
    // twice.
    std::vector<std::string_view> seen;
    for (const simulator::OptionRow& option : Help().options) {
        const std::string name(option.name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(name.starts_with("--"));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), option.name), 0);
        seen.push_back(option.name);
        EXPECT_FALSE(option.text.french.empty());
        EXPECT_FALSE(option.text.english.empty());
        // An empty value name marks an option that takes no value, so the two languages must agree
        // on it.
        EXPECT_EQ(option.value.french.empty(), option.value.english.empty());
        // Listed in --help as "  --name VALUE" at the start of a line.
        const std::string listed = "\n  " + name + " " + std::string(option.value.french);
        // The line break at the front ties the match to the start of a line, so a mention of the
        // option inside a paragraph does not count. For an option without a value the searched
        // text ends in a space, which the help must therefore leave after the name.
        EXPECT_NE(HelpText().find(listed), std::string_view::npos) << listed;
        if (option.value.french.empty()) {
            // An option that takes no value must refuse one attached with "=".
            EXPECT_NE(Parse({name + "=x"}).error.find("ne prend pas de valeur"), std::string::npos);
        } else {
            // The name is the last word here, so there is nothing after it that the parser could
            // take as its value.
            EXPECT_NE(Parse({name}).error.find("attend une valeur"), std::string::npos);
        }
    }
    // The message for an unknown option lists the known ones, with --from directly followed by
    // --count.
    EXPECT_NE(Parse({"--bogus"}).error.find("--from, --count"), std::string::npos);
}

struct RefusedLine {
    std::vector<std::string> words;
    const char* named;  // the offending value, as the message must name it
};

TEST(ParseCommandLine, RefusalsAreOneLineNamingTheValue) {
    // Control characters are shown as '?', which is how "a" and "b" around a line break still make
    // one line. Limits that depend on several options name all of them: 368 daily rows span 367
    // days, one too many for a chart, and 200 rows at 2 days span 398. From 9999-12-31 a second
    // daily row would fall in year 10000. A seed needs steps of one day, in whichever order the
    // two options come.
    const RefusedLine kLines[] = {
        {{"--bogus"}, "« --bogus »"},
        {{"-c", "5"}, "« -c »"},
        {{"--count", "5", "extra"}, "« extra »"},
        {{"--from"}, "--from attend une valeur"},
        {{"--count"}, "--count attend une valeur"},
        {{"--step"}, "--step attend une valeur"},
        {{"--format"}, "--format attend une valeur"},
        {{"--decimal-comma=oui"}, "« --decimal-comma=oui »"},
        {{"--format", "xml"}, "« xml »"},
        {{"--format", "CSV"}, "« CSV »"},
        {{"--from", "2023-02-29"}, "« 2023-02-29 »"},
        {{"--from="}, "«  »"},
        {{"--count", "-5"}, "« -5 »"},
        {{"--step", "0d"}, "« 0d »"},
        {{"--count", "a\nb"}, "« a?b »"},
        {{"--from", "9999-12-31", "--count", "2"}, "--count 2 au pas --step 1d"},
        {{"--format", "svg", "--count", "100001", "--step", "1m"}, "« 100001 »"},
        {{"--format", "svg", "--count", "368"}, "--count 368 au pas --step 1d"},
        {{"--format", "svg", "--step", "2d", "--count", "200"}, "366 jours"},
        {{"--format", "fiche", "--count", "41"},
         "--format fiche : « 41 » lignes, c'est trop ; au plus 40"},
        {{"--format", "solution", "--count", "41"}, "au plus 40"},
        {{"--format", "solution-json", "--count", "1001"}, "au plus 1000"},
        {{"--format", "Solution"}, "ou fiche"},
        {{"--from", "9000-01-01", "--count", "400", "--step", "1000d"}, "« 9000-01-01 »"},
        {{"--seed", "-3"}, "--seed : « -3 » est négatif"},
        {{"--seed", "4294967296"}, "« 4294967296 »"},
        {{"--seed"}, "--seed attend une valeur"},
        {{"--seed", "1", "--step", "12h"}, "attendu --step 1d (reçu --step « 12h »)"},
        {{"--step", "2d", "--seed", "1"}, "reçu --step « 2d »"},
        // The sheet's address: printable ASCII, for the sheet alone.
        {{"--format", "fiche", "--address", "a b"}, "--address : « a b » contient une espace"},
        {{"--format", "fiche", "--address", "jupiter.html?\xE2\x80\xAE"}, "hors ASCII"},
        {{"--format", "fiche", "--address", "x\ty"}, "« x?y »"},
        {{"--format", "fiche", "--address="}, "adresse vide"},
        {{"--address", "jupiter.html"}, "attendu aussi --format fiche"},
    };
    for (const RefusedLine& line : kLines) {
        SCOPED_TRACE(testing::PrintToString(line.words));
        const ParsedCommandLine parsed = Parse(line.words);
        ASSERT_EQ(parsed.action, Action::kError);
        // The table is typed with ordinary spaces, and the conversion gives them the form they
        // have in the message.
        EXPECT_NE(parsed.error.find(simulator::FrenchTypography(line.named)), std::string::npos)
            << parsed.error;
        // The message carries no line break at all, not even a final one.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

TEST(ParseCommandLine, AClockOutsideYears1To9999AsksForFrom) {
    // Year 0 is also what ReadLocalClock gives when the clock fails, so this is the path a broken
    // clock takes. Without --from there is no start to use, and the message has to ask for one.
    const ParsedCommandLine parsed = Parse({}, {0, 1, 1, 0, 0, 0});
    ASSERT_EQ(parsed.action, Action::kError);
    EXPECT_NE(parsed.error.find("--from"), std::string::npos) << parsed.error;
    // With --from given, the unusable clock is not consulted and the run goes ahead.
    EXPECT_EQ(Parse({"--from", "2000-01-01"}, {0, 1, 1, 0, 0, 0}).action, Action::kRun);
}

// Every French text the two programs write on the command line keeps its
// typography: both --help texts, and a refusal of each kind that the
// parsers and the value readers give (the message catalogue, case by case).
TEST(FrenchTypography, EveryHelpAndRefusalOfBothPrograms) {
    // Chosen so that each kind of message appears at least once; a new kind of refusal needs a
    // line here, or its typography goes unchecked.
    const std::vector<std::vector<std::string>> kEphemRefusals = {
        {"--bogus"},
        {"loose"},
        {"--from"},
        {"--help=1"},
        {"--from", "2024-03-15 21h30"},
        {"--from", "2023-02-29"},
        {"--from", "2023-13-01"},
        {"--from", "1582-10-10"},
        {"--from", "2024-01-01 24:00"},
        {"--from", "2024-01-01 23:60"},
        {"--from", "2024-01-01 23:59:60"},
        {"--count", "-3"},
        {"--count", "abc"},
        {"--count", "0"},
        {"--count", "10000001"},
        {"--step", "x"},
        {"--step", "3w"},
        {"--step", "-1d"},
        {"--step", "0d"},
        {"--step", "9999999999d"},
        {"--format", "xml"},
        {"--seed", "deux"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "1", "--step", "12h"},
        {"--from", "9999-12-31", "--count", "2"},
        {"--format", "svg", "--count", "100001", "--step", "1m"},
        {"--format", "svg", "--step", "2d", "--count", "200"},
    };
    // The window's own reader of options gets the same treatment, with its own refusals.
    const std::vector<std::vector<std::string>> kWindowRefusals = {
        {"--bogus"},     {"loose"},          {"--date"},
        {"--help=1"},    {"--date", "2024"}, {"--date", "1500-01-01"},
        {"--seed", "x"}, {"--zoom", "9"},
    };
    std::vector<std::string> texts = {std::string(HelpText()), simulator::WindowHelpText()};
    for (const std::vector<std::string>& words : kEphemRefusals) {
        const ParsedCommandLine parsed = Parse(words);
        // Needed besides the typography check: an accepted line would leave an empty error, and an
        // empty text would pass that check unnoticed.
        EXPECT_EQ(parsed.action, Action::kError) << testing::PrintToString(words);
        texts.push_back(parsed.error);
    }
    // A year past 9999, the other end of the range from the year 0 tested above.
    texts.push_back(Parse({}, {10000, 1, 1, 0, 0, 0}).error);
    for (const std::vector<std::string>& words : kWindowRefusals) {
        // The views refer to the strings in the table, which last for the whole test.
        const std::vector<std::string_view> views(words.begin(), words.end());
        const simulator::StartDecision start =
            simulator::ReadSessionStart(views, simulator::FrontEnd::kDesktop, {});
        EXPECT_EQ(start.action, simulator::StartDecision::Action::kRefuse)
            << testing::PrintToString(words);
        texts.push_back(start.text);
    }
    for (const std::string& text : texts) {
        // The helper returns an empty string when it finds nothing to object to; otherwise its
        // result appears in the failure beside the whole text.
        EXPECT_EQ(test_support::PlainFrenchSpaces(text), "") << text;
    }
}

}  // namespace
}  // namespace ephem
