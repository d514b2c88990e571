// SPDX-License-Identifier: GPL-3.0-or-later
// The session's start, for the desktop's command line and the page's
// address: what runs, what is printed, what is refused and in which words,
// and the machine started from it.
#include "core/session_start.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/message_text.h"
#include "core/window_options.h"
#include "tests/core/machine_fixture.h"
#include "tests/core/window_refusals.h"
#include "tests/support/french_typography.h"

namespace simulator {
namespace {

using Action = StartDecision::Action;
using testing_support::SteppedClock;

// Used for each reading in these tests. A session without a date option takes this reading whole,
// while a typed date comes back with millisecond 0, so the 250 shows which of the two instants was
// kept.
constexpr ClockReading kNow{{2024, 7, 1, 10, 17, 3}, 250};

// Defaults to the desktop, so a test of the page has to name it or go through FromAddress.
StartDecision Read(const std::vector<std::string>& arguments,
                   FrontEnd front_end = FrontEnd::kDesktop) {
    // The views only borrow the strings in `arguments`, which therefore have to stay alive while
    // the start is read.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return ReadSessionStart(views, front_end, kNow);
}

// The page's start from the address's query, as the page module reads it.
StartDecision FromAddress(std::string_view query) {
    const std::vector<AddressParameter> parameters = ReadAddressQuery(query);
    // The address goes through the same reader as the command line: each parameter first becomes
    // one "--name=value" argument, so only the front-end passed here separates the page's answer
    // from the desktop's.
    return Read(AddressArguments(parameters), FrontEnd::kPage);
}

// Serves only to label traces. The separator goes in once something has been written, so an empty
// list gives an empty label and one word gives no stray space.
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) {
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

// Arguments count in the order they stand: the first help or version ends the reading, so
// "--bogus" after "--help" is never complained of, while "--zoom=9" before it is refused first.
TEST(SessionStart, HelpAndVersionArePrintedWhereTheyStand) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string text;
    };
    // The version text is joined from adjacent string literals, so JUPITER_TEST_VERSION must
    // expand to a quoted string. The refused row's empty text is not compared.
    const Case cases[] = {
        {{"--help"}, Action::kPrint, WindowHelpText()},
        {{"--version"}, Action::kPrint, "jupiter " JUPITER_TEST_VERSION "\n"},
        {{"--seed=1", "--help"}, Action::kPrint, WindowHelpText()},
        {{"--version", "--="}, Action::kPrint, "jupiter " JUPITER_TEST_VERSION "\n"},
        {{"--help", "--bogus"}, Action::kPrint, WindowHelpText()},
        {{"--zoom=9", "--help"}, Action::kRefuse, ""},
    };
    // Both front-ends must give the same result for each row, the refusal of "--zoom=9" included.
    for (const FrontEnd front_end : {FrontEnd::kDesktop, FrontEnd::kPage}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Joined(c.arguments));
            const StartDecision start = Read(c.arguments, front_end);
            EXPECT_EQ(start.action, c.action);
            if (c.action == Action::kPrint) {
                EXPECT_EQ(start.text, c.text);
                EXPECT_EQ(start.status, 0);
            }
        }
    }
}

// The expected session holds, in order, the instant, whether a date was given, the weather seed
// and the day steps; the expected front-end start holds the zoom, the full screen and the prepare
// form.
TEST(SessionStart, ReadsWhatTheMachineAndTheFrontEndAreGiven) {
    struct Case {
        std::vector<std::string> arguments;
        SessionStart session;
        FrontEndStart front_end;
    };
    const ClockReading chosen{{2026, 3, 20, 21, 0, 0}, 0};
    // Options take one dash or two, and their value either after "=" or as the next argument. When
    // one is repeated the last wins: seed 5 then 7 gives 7, and zoom 2 then 1 gives 1, which
    // equals the default start written {}. A date without a time means midnight, and 4294967295 is
    // the largest 32-bit seed.
    const Case cases[] = {
        {{}, {kNow, false, 0, false}, {1, false, false}},
        {{"--date", "2026-03-20 21:00"}, {chosen, true, 0, false}, {}},
        {{"--date=2026-03-20T21:00:30"}, {{{2026, 3, 20, 21, 0, 30}, 0}, true, 0, false}, {}},
        {{"--date", "1582-10-15"}, {{{1582, 10, 15, 0, 0, 0}, 0}, true, 0, false}, {}},
        {{"--seed", "4294967295", "--day-steps"}, {kNow, false, 4294967295u, true}, {}},
        {{"--seed=5", "--date", "9999-12-31 23:59:59", "--seed", "7"},
         {{{9999, 12, 31, 23, 59, 59}, 0}, true, 7, false},
         {}},
        {{"-seed", "3", "-day-steps"}, {kNow, false, 3, true}, {}},
        {{"--zoom", "2", "--date", "2026-03-20 21:00", "--zoom", "1"},
         {chosen, true, 0, false},
         {}},
        {{"-zoom", "4"}, {kNow, false, 0, false}, {4, false, false}},
        {{"--seed", "2", "-full-screen", "--zoom=3"}, {kNow, false, 2, false}, {3, true, false}},
        {{"--prepare", "--day-steps"}, {kNow, false, 0, true}, {1, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const StartDecision start = Read(c.arguments);
        // Stops at a refusal, whose session would mean nothing, and shows its words as the reason
        // for the failure.
        ASSERT_EQ(start.action, Action::kRun) << start.text;
        EXPECT_EQ(start.session, c.session);
        EXPECT_EQ(start.front_end, c.front_end);
    }
}

// The desktop's refusals, status 2, in its words: the options as typed.
TEST(SessionStart, RefusesABadValueNamingIt) {
    for (const test_cases::WindowRefusal& r : test_cases::kWindowRefusals) {
        SCOPED_TRACE(Joined(r.options));
        const StartDecision start = Read(r.options);
        ASSERT_EQ(start.action, Action::kRefuse);
        EXPECT_EQ(start.status, kRefusedArgumentStatus);
        // The table holds only a fragment written with plain spaces, so it gets the same French
        // spacing as the message before it is looked for.
        EXPECT_NE(start.text.find(FrenchTypography(r.message_part)), std::string::npos)
            << start.text;
        // A refusal is a single line without a final newline, unlike the version text, which ends
        // in one.
        EXPECT_EQ(start.text.find('\n'), std::string::npos);
    }
}

// What a front-end cannot carry out is refused by that front-end alone; the
// page lists only what it can do.
TEST(SessionStart, EachFrontEndRefusesOnlyWhatItCannotHonour) {
    // The same option is given to both front-ends: the desktop accepts it and passes it on, the
    // page refuses it and says where to prepare instead.
    const StartDecision desktop = Read({"--prepare"});
    ASSERT_EQ(desktop.action, Action::kRun);
    EXPECT_TRUE(desktop.front_end.prepare);

    const StartDecision page = FromAddress("?prepare");
    ASSERT_EQ(page.action, Action::kRefuse);
    EXPECT_EQ(page.status, kRefusedArgumentStatus);
    EXPECT_EQ(page.text, FrenchTypography("Paramètre prepare de l'adresse : le formulaire "
                                          "« Préparer une séance » est celui du simulateur "
                                          "installé ; dans un navigateur, la page enseignant.html "
                                          "prépare la séance et donne l'adresse de chaque groupe"));

    // The page refuses prepare only; full screen and zoom reach its start just as they would on
    // the desktop.
    const StartDecision full_screen = FromAddress("?full-screen&zoom=2");
    ASSERT_EQ(full_screen.action, Action::kRun) << full_screen.text;
    EXPECT_EQ(full_screen.front_end, (FrontEndStart{2, true, false}));

    EXPECT_EQ(FromAddress("?couleur=bleu").text,
              FrenchTypography("Paramètre inconnu « couleur=bleu » dans l'adresse ; paramètres "
                               "reconnus : date, seed, day-steps, zoom, full-screen, help, "
                               "version"));
}

// The page speaks of its address's parameters, never of the command line;
// a value's own reason is the desktop's, word for word.
TEST(SessionStart, ThePageRefusesInTheWordsOfItsAddress) {
    // `refusal` is matched as the beginning of the page's message. Where `command_line` is given,
    // what follows that beginning must equal the desktop's reason; an empty one skips the
    // comparison.
    struct Case {
        const char* query;
        std::vector<std::string> command_line;  // the same on the desktop
        const char* refusal;                    // plain spaces
    };
    // "date=" and a bare "seed" both count as a missing value. Names and values are parted before
    // percent-decoding, so "date%3D2026-03-20" is one unknown name and not a date. The single dash
    // the command line accepts is, in an address, part of the name, so "-seed" is unknown too.
    const Case cases[] = {
        {"?seed=abc", {"--seed", "abc"}, "Paramètre seed de l'adresse : "},
        {"?zoom=7",
         {},
         "Paramètre zoom de l'adresse : « 7 » n'est pas un zoom ; attendu un entier de 1 à 4, par "
         "exemple zoom=2"},
        {"?date=2026-02-30T21:00",
         {"--date", "2026-02-30T21:00"},
         "Paramètre date de l'adresse : "},
        {"?date=1500-01-01", {"--date", "1500-01-01"}, "Paramètre date de l'adresse : "},
        {"?date=demain&seed=1", {"--date", "demain"}, "Paramètre date de l'adresse : "},
        {"?date=", {}, "Le paramètre date de l'adresse attend une valeur : date=INSTANT"},
        {"?seed", {}, "Le paramètre seed de l'adresse attend une valeur : seed=N"},
        {"?seed&day-steps", {}, "Le paramètre seed de l'adresse attend une valeur : seed=N"},
        {"?day-steps=1",
         {},
         "Le paramètre day-steps de l'adresse ne prend pas de valeur : « day-steps=1 »"},
        // A value never becomes an option of its own.
        {"?day-steps=--help",
         {},
         "Le paramètre day-steps de l'adresse ne prend pas de valeur : « day-steps=--help »"},
        {"?seed=--help", {"--seed", "--help"}, "Paramètre seed de l'adresse : "},
        {"?date%3D2026-03-20", {}, "Paramètre inconnu « date%3D2026-03-20 » dans l'adresse ;"},
        {"?-seed=3", {}, "Paramètre inconnu « -seed=3 » dans l'adresse ;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const StartDecision page = FromAddress(c.query);
        ASSERT_EQ(page.action, Action::kRefuse);
        EXPECT_EQ(page.status, kRefusedArgumentStatus);
        const std::string expected = FrenchTypography(c.refusal);
        EXPECT_EQ(page.text.substr(0, expected.size()), expected) << page.text;
        if (!c.command_line.empty()) {
            const StartDecision desktop = Read(c.command_line);
            // The desktop opens its refusal with the option, a no-break space and a colon. The
            // lengths cut off are in bytes: for "--seed" that is 6, plus 2 for the no-break space
            // in UTF-8, plus 2, so 10.
            const std::string desktop_prefix = c.command_line[0] + "\u00a0: ";
            ASSERT_TRUE(desktop.text.starts_with(desktop_prefix)) << desktop.text;
            EXPECT_EQ(page.text.substr(expected.size()),
                      desktop.text.substr(desktop_prefix.size()));
        }
        EXPECT_EQ(test_support::PlainFrenchSpaces(page.text), "");
        EXPECT_EQ(page.text.find("pour l'aide"), std::string::npos) << page.text;
        // The pattern begins with a plain space, so it finds options named in the sentence but not
        // the dashes of a quoted value such as "--help", as long as no plain space stands before
        // them.
        EXPECT_EQ(page.text.find(" --"), std::string::npos) << page.text;
        EXPECT_EQ(page.text.find("jupiter"), std::string::npos) << page.text;
    }
}

// A NUL or a direction control in a value is refused, the value taken
// whole: never cut into another option, never quoted so as to read
// reversed. Every direction control is named.
TEST(SessionStart, HiddenControlsInTheAddressAreRefused) {
    // "%00" decodes to a NUL inside the value. The refusal shows "?" in its place and keeps what
    // follows, which proves that the value was not cut there.
    const StartDecision nul = FromAddress("?seed=1%00--help");
    ASSERT_EQ(nul.action, Action::kRefuse);
    EXPECT_EQ(nul.text, FrenchTypography("Paramètre seed de l'adresse : la valeur « 1?--help » "
                                         "contient un caractère invisible (nul ou de sens "
                                         "d'écriture), qui n'est pas admis"));
    // The explicit length keeps the bytes after the NUL: 8 for "--zoom=2", 1 for the NUL and 6 for
    // "--help" make 15. Built from the bare literal, the string would end at "--zoom=2", a valid
    // option.
    const std::vector<std::string> nul_argument = {std::string("--zoom=2\0--help", 15)};
    EXPECT_EQ(Read(nul_argument).action, Action::kRefuse);

    // Each entry is one character, percent-encoded as its two or three UTF-8 bytes.
    const char* const kDirectionControls[] = {
        "%D8%9C",    "%E2%80%8E", "%E2%80%8F", "%E2%80%AA", "%E2%80%AB", "%E2%80%AC",
        "%E2%80%AD", "%E2%80%AE", "%E2%81%A6", "%E2%81%A7", "%E2%81%A8", "%E2%81%A9",
    };
    for (const char* control : kDirectionControls) {
        SCOPED_TRACE(control);
        // Puts the control at the end of a value, at the start of a value and inside a name, since
        // names are quoted in refusals as well.
        for (const std::string& query :
             {"?zoom=2" + std::string(control), "?date=" + std::string(control) + "2026-03-20",
              "?" + std::string(control) + "seed=2"}) {
            const StartDecision start = FromAddress(query);
            ASSERT_EQ(start.action, Action::kRefuse) << query;
            // An item without "=" is read as a name with an empty value, so the reader itself
            // yields the control's decoded bytes. They must not appear in the message, where "?"
            // replaces them.
            const std::string raw = ReadAddressQuery(control)[0].name;
            EXPECT_EQ(start.text.find(raw), std::string::npos) << start.text;
            EXPECT_NE(start.text.find('?'), std::string::npos) << start.text;
        }
    }
}

TEST(AddressQuery, DecodesEachParameterWhole) {
    struct Case {
        std::string_view query;
        std::vector<AddressParameter> parameters;
    };
    // The leading "?" is optional and empty items between "&" are dropped. The first "=" splits,
    // so "a=b=c" gives the value "b=c"; "+" is a space, and hex digits may be lower case. A broken
    // escape such as "%zz" or a lone "%" stays as typed, and an empty name is kept for the option
    // reader to judge.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?date=2026-03-20T21:00&seed=2&day-steps",
         {{"date", "2026-03-20T21:00"}, {"seed", "2"}, {"day-steps", ""}}},
        {"date=2026-03-20+21%3a00", {{"date", "2026-03-20 21:00"}}},
        {"?&&a=b=c&", {{"a", "b=c"}}},
        {"?x=%zz%4&%41=%", {{"x", "%zz%4"}, {"A", "%"}}},
        {"?seed=1%00--help", {{"seed", std::string("1\0--help", 8)}}},
        {"?=5", {{"", "5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ReadAddressQuery(c.query), c.parameters);
    }
    // An empty value gives an argument without "=". An "=" inside a name is encoded again as
    // "%3D"; otherwise the name "date=x" would turn into the option date with the value x. The NUL
    // travels through: 7 bytes of "--seed=" and 4 of value make 11.
    const std::vector<AddressParameter> parameters = {{"date", "2026-03-20 21:00"},
                                                      {"day-steps", ""},
                                                      {"date=x", ""},
                                                      {"seed", std::string("1\0--", 4)}};
    EXPECT_EQ(AddressArguments(parameters),
              (std::vector<std::string>{"--date=2026-03-20 21:00", "--day-steps", "--date%3Dx",
                                        std::string("--seed=1\0--", 11)}));
}

// The machine started from a session: its clock reads the session's
// instant, as the front-ends' clocks do.
struct StartedMachine {
    // Members are built in the order declared, so the state and the clock must stand before the
    // machine, which is constructed from both.
    SimulatorState state;
    SteppedClock clock;
    Simulator machine{state, clock};

    explicit StartedMachine(const SessionStart& start)
        : clock(start.instant.time, start.instant.millisecond) {
        machine.Start(start);
    }
    // The nights of `clicks` clicks on " + 1 jour": lost or not.
    std::vector<bool> LostNights(int clicks) {
        std::vector<bool> lost;
        for (int i = 0; i < clicks; ++i) {
            machine.Button9Click();
            // Read before the box is closed, while the night just drawn is still the one in the
            // state. On a bad night the box holds back the date and blocks further clicks, so each
            // turn must close it or the next click would be lost.
            lost.push_back(state.JupiterHidden);
            machine.BoxClosed();
        }
        return lost;
    }
};

// With day steps the first night is the start instant itself, at noon as
// at night, and the seed gives the nights: the same seed the same nights,
// another seed others.
TEST(SessionStartMachine, DayStepsStartAtTheInstantWithTheSeedGiven) {
    // Noon is chosen because real time would then find daylight; with day steps the field must be
    // dark at that same instant.
    const StartDecision start = Read({"--date", "2026-03-20 12:00", "--seed", "7", "--day-steps"});
    ASSERT_EQ(start.action, Action::kRun);
    StartedMachine started(start.session);
    EXPECT_TRUE(started.machine.view().day_steps_checked);
    EXPECT_FALSE(started.machine.view().timers[1]) << "no half second left to wait";
    EXPECT_EQ(started.state.JulianDate, ClockJulianDate({2026, 3, 20, 12, 0, 0}));
    EXPECT_EQ(started.state.DateText, "20/3/2026");
    EXPECT_FALSE(started.state.IsDaytime);

    // The same start made by hand, as the reference for Start: the seed is set before the form is
    // created, then day steps begin at once. The loop below must click and close exactly as
    // LostNights does for the two lists to be comparable.
    SimulatorState state;
    state.Weather.set_seed(7);
    SteppedClock clock(start.session.instant.time, start.session.instant.millisecond);
    Simulator seeded(state, clock);
    seeded.FormCreate();
    seeded.StartInDaySteps();
    std::vector<bool> expected;
    for (int i = 0; i < 40; ++i) {
        seeded.Button9Click();
        expected.push_back(state.JupiterHidden);
        seeded.BoxClosed();
    }
    const std::vector<bool> lost = started.LostNights(40);
    EXPECT_EQ(lost, expected);
    // Only the seed differs in this copy, so any change in the 40 nights comes from it.
    SessionStart other = start.session;
    other.weather_seed = 8;
    EXPECT_NE(StartedMachine(other).LostNights(40), lost);

    // Without the day-steps option the machine starts in real time, even with a date and a seed
    // given, and its first instant is still the chosen one.
    StartDecision real_time = Read({"--date", "2026-03-20 21:00", "--seed", "7"});
    ASSERT_EQ(real_time.action, Action::kRun);
    StartedMachine in_real_time(real_time.session);
    EXPECT_TRUE(in_real_time.machine.view().real_time_checked);
    EXPECT_FALSE(in_real_time.machine.view().day_steps_checked);
    EXPECT_EQ(in_real_time.state.JulianDate, ClockJulianDate({2026, 3, 20, 21, 0, 0}));
}

}  // namespace
}  // namespace simulator
