// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session_start.h"

#include <optional>

#include "core/clock_instant.h"
#include "core/command_line.h"
#include "core/message_text.h"
#include "core/weather.h"
#include "core/window_options.h"

#ifndef JUPITER_VERSION
// Has to be a string literal, because the version line is made by setting it between two other
// literals.
#define JUPITER_VERSION ""
#endif

namespace simulator {
namespace {

// The first day of the Gregorian calendar, which the window's clock counts
// in.
constexpr CivilTime kFirstGregorianDay{1582, 10, 15, 0, 0, 0};

// An option that a front-end cannot carry out, and why, in the line that
// refuses it.
struct Unhonoured {
    FrontEnd front_end;
    WindowOptionId option;
    // Never empty in a row: an empty reason is how UnhonouredReason says that the option can be
    // carried out.
    std::string_view reason;
};

// Only refusals are listed: a pair of front-end and option without a row here is honoured.
constexpr Unhonoured kUnhonoured[] = {
    {FrontEnd::kPage, kWindowOptionPrepare,
     "le formulaire « Préparer une séance » est celui du simulateur installé ; dans un "
     "navigateur, la page enseignant.html prépare la séance et donne l'adresse de chaque "
     "groupe"},
};

// Looks the pair up row by row. The view returned points at a literal of the table, so it stays
// valid for the whole run.
std::string_view UnhonouredReason(FrontEnd front_end, int option) {
    for (const Unhonoured& row : kUnhonoured) {
        if (row.front_end == front_end && row.option == option) {
            return row.reason;
        }
    }
    return {};
}

// The desktop reads a command line, the page an address.
ArgumentSource SourceOf(FrontEnd front_end) {
    return front_end == FrontEnd::kDesktop ? ArgumentSource::kCommandLine
                                           : ArgumentSource::kAddress;
}

// Reads the window's options into one decision.
class StartReader {
  public:
    // The clock's reading goes in first and stands unless TakeInstant replaces it.
    StartReader(FrontEnd front_end, const ClockReading& now) : front_end_(front_end) {
        decision_.session.instant = now;
    }

    StartDecision& decision() { return decision_; }

    // The value of one option into the decision; false with the reason in
    // `error`.
    bool Take(const OptionRow& row, std::string_view value, std::string& error) {
        // Checked ahead of the option itself, so even an option that makes no use of its value is
        // refused when the value holds such a character.
        if (HoldsHiddenControl(value)) {
            error = "la valeur "_fr + GuillemetQuoted(value) +
                    " contient un caractère invisible (nul ou de sens d'écriture), qui n'est "
                    "pas admis"_fr;
            return false;
        }
        // The row is a known option all the same, so the user reads why this front-end lacks it
        // instead of being told that it is unknown.
        if (const std::string_view reason = UnhonouredReason(front_end_, row.id); !reason.empty()) {
            error = FrenchTypography(reason);
            return false;
        }
        SessionStart& session = decision_.session;
        FrontEndStart& front_end = decision_.front_end;
        switch (static_cast<WindowOptionId>(row.id)) {
            case kWindowOptionDate:
                return TakeInstant(value, error);
            case kWindowOptionSeed: {
                const std::optional<std::uint32_t> seed = ParseWeatherSeed(value, error);
                // A failed parse leaves the seed as it was; the false returned below is what makes
                // the refusal, with the reason ParseWeatherSeed was handed `error` for.
                session.weather_seed = seed.value_or(session.weather_seed);
                return seed.has_value();
            }
            case kWindowOptionDaySteps:
                session.day_steps = true;
                return true;
            case kWindowOptionZoom: {
                const std::optional<int> zoom = ParseZoom(value);
                if (!zoom) {
                    // ParseZoom gives no reason of its own, so the line is made here, with an
                    // example written the way this front-end's user writes options.
                    error = ZoomRefusal(value, WrittenOption(SourceOf(front_end_), row.name, "2"));
                    return false;
                }
                front_end.zoom = *zoom;
                return true;
            }
            case kWindowOptionFullScreen:
                front_end.full_screen = true;
                return true;
            case kWindowOptionPrepare:
                front_end.prepare = true;
                return true;
            case kWindowOptionHelp:
                Print(WindowHelpText());
                return true;
            case kWindowOptionVersion:
                Print("jupiter " JUPITER_VERSION "\n");
                return true;
        }
        // Reached only by an id without a case above: it is accepted and changes nothing.
        return true;
    }

  private:
    bool TakeInstant(std::string_view value, std::string& error) {
        const std::optional<CivilTime> instant = ParseInstant(value, error);
        if (!instant) {
            return false;
        }
        // The first day itself is admitted from 0 h on: 1582-10-15 00:00:00 passes, one second
        // earlier is refused.
        if (ToSeconds(*instant) < ToSeconds(kFirstGregorianDay)) {
            error = GuillemetQuoted(value) +
                    " précède le 15 octobre 1582 ; l'horloge du simulateur suit le "
                    "calendrier grégorien, attendu un instant du 1582-10-15 au 9999-12-31"_fr;
            return false;
        }
        decision_.session.instant = {*instant, 0};
        decision_.session.instant_chosen = true;
        return true;
    }

    // Writes nothing out: it stores the text and moves the action away from kRun, which is what
    // ends the reading in ReadSessionStart. The status keeps its 0.
    void Print(std::string text) {
        decision_.action = StartDecision::Action::kPrint;
        decision_.text = std::move(text);
    }

    FrontEnd front_end_;
    StartDecision decision_;
};

// The digit's value, 0 to 15, or -1 for any other character, which Unescape tests for before it
// uses the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "+" a space, "%XX" the byte XX; a "%" without two hexadecimal digits
// stays as it is.
std::string Unescape(std::string_view text) {
    std::string out;
    // One pass, and what it decodes is not read again: "%2B" gives a plus sign that stays one, and
    // "%2541" gives "%41", not "A".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // For "%2B", 2 * 16 + 11 = 43, the byte of "+". The two digits are then skipped here
            // and the "%" by the loop's own step.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

StartDecision ReadSessionStart(std::span<const std::string_view> arguments, FrontEnd front_end,
                               const ClockReading& now) {
    // The options the front-end can carry out, which the refusal of an
    // unknown one names.
    std::vector<OptionRow> honoured;
    // Filtered by the same test as StartReader::Take, so the list never offers an option that Take
    // would refuse as unhonoured.
    for (const OptionRow& row : kWindowOptions) {
        if (UnhonouredReason(front_end, row.id).empty()) {
            honoured.push_back(row);
        }
    }
    // `options` holds the whole table and `listed` only the honoured ones: an unhonoured option
    // must still be recognised to reach Take and its own reason.
    const CommandLineRules rules = {
        .program = "jupiter",
        .options = kWindowOptions,
        .single_dash_names = front_end == FrontEnd::kDesktop,
        .loose_value_example = "--date \"2026-03-20 21:00\"",
        .source = SourceOf(front_end),
        .listed = honoured,
    };
    StartReader reader(front_end, now);
    const std::string refusal = ReadCommandLine(
        rules, arguments, [&](const OptionRow& row, std::string_view value, std::string& error) {
            if (!reader.Take(row, value, error)) {
                return OptionVerdict::kRefuse;
            }
            // The action leaves kRun only through Print, so the help or the version stops the
            // reading at once and the other options let it go on.
            return reader.decision().action == StartDecision::Action::kRun ? OptionVerdict::kNext
                                                                           : OptionVerdict::kStop;
        });
    if (!refusal.empty()) {
        // A new decision, not the reader's: options accepted before the refused one are dropped.
        // After a valid seed and a bad zoom, the seed is back at its default.
        StartDecision refused;
        refused.action = StartDecision::Action::kRefuse;
        refused.text = refusal;
        refused.status = kRefusedArgumentStatus;
        refused.session.instant = now;
        return refused;
    }
    return reader.decision();
}

std::vector<AddressParameter> ReadAddressQuery(std::string_view query) {
    if (query.starts_with('?')) {
        query.remove_prefix(1);
    }
    std::vector<AddressParameter> parameters;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view piece = query.substr(0, end);
        // The test for npos is needed: npos + 1 wraps round to 0, so the last piece would be read
        // again without end.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        // Skips what "a&&b" or a closing "&" leaves between separators.
        if (piece.empty()) {
            continue;
        }
        // Split before decoding, so that an escaped "%3D" or "%26" stays inside its name or value.
        // "a=b=c" gives the name "a" and the value "b=c".
        const std::size_t equals = piece.find('=');
        parameters.push_back(
            {Unescape(piece.substr(0, equals)), equals == std::string_view::npos
                                                    ? std::string()
                                                    : Unescape(piece.substr(equals + 1))});
    }
    return parameters;
}

std::vector<std::string> AddressArguments(std::span<const AddressParameter> parameters) {
    std::vector<std::string> arguments;
    for (const AddressParameter& parameter : parameters) {
        // An "=" in the name ("date%3D2026-03-20") stays as the address bar
        // shows it, so that the name never carries a value of its own.
        std::string argument = "--";
        for (const char c : parameter.name) {
            // Both branches are views so that they share one type; the view of `c` is used up
            // before the loop moves on.
            argument += c == '=' ? std::string_view("%3D") : std::string_view(&c, 1);
        }
        // "zoom=" and "zoom" both become "--zoom": an empty value is not told apart from none. A
        // value's own "=" needs no escape, since it comes after the first one.
        if (!parameter.value.empty()) {
            argument += '=' + parameter.value;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace simulator
