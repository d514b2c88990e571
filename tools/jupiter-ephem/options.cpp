// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/options.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/clock_instant.h"
#include "core/message_text.h"
#include "core/satellites.h"
#include "core/site.h"
#include "core/weather.h"
#include "tools/jupiter-ephem/chart.h"
#include "tools/jupiter-ephem/columns.h"
#include "tools/jupiter-ephem/solution.h"

namespace ephem {
namespace {

using simulator::CheckCivilTime;
using simulator::CivilTime;
using simulator::FirstAcceptedSeconds;
using simulator::FormatClock;
using simulator::FormatDate;
using simulator::GuillemetQuoted;
using simulator::kSecondsPerDay;
using simulator::LastAcceptedSeconds;
using simulator::OptionVerdict;
using simulator::ParseInstant;
using simulator::QuoteForMessage;
using simulator::ToSeconds;
using namespace simulator::french_literals;

// The options in the order of --help. --help wraps the French texts, and
// keeps a line break of their own (one output format a line).
constexpr auto kOptionTable = std::to_array<simulator::OptionRow>({
    {kOptionFrom,
     "--from",
     {"INSTANT", "INSTANT"},
     "",
     false,
     {"premier instant : AAAA-MM-JJ, AAAA-MM-JJ HH:MM ou "
      "AAAA-MM-JJ HH:MM:SS, avec une espace ou un « T » entre la date "
      "et l'heure ; la date seule vaut 00:00:00. Années 0001 à 9999, "
      "calendrier julien jusqu'au 4 octobre 1582 et grégorien à "
      "partir du 15 octobre 1582. Par défaut : maintenant, selon "
      "l'horloge locale. Comme dans le simulateur, l'heure de "
      "l'horloge est prise telle quelle comme temps universel (ni "
      "fuseau horaire ni heure d'été).",
      "first instant: YYYY-MM-DD, YYYY-MM-DD HH:MM or YYYY-MM-DD HH:MM:SS, with a space or a "
      "\"T\" between the date and the time; a date alone means 00:00:00. Years 0001 to 9999, "
      "Julian calendar up to 4 October 1582 and Gregorian from 15 October 1582. Default: now, "
      "by the local clock. As in the simulator, the clock's time is taken as it is as "
      "Universal Time (no time zone, no daylight saving time)."}},
    {kOptionCount,
     "--count",
     {"N", "N"},
     "",
     false,
     {"nombre de lignes, de 1 à 10000000 (par défaut 30).",
      "number of rows, 1 to 10000000 (default 30)."}},
    {kOptionStep,
     "--step",
     {"PAS", "STEP"},
     "",
     false,
     {"écart entre deux lignes : un entier positif suivi de d (jours), "
      "h (heures), m (minutes) ou s (secondes), par exemple 1d, 12h, "
      "30m, 90s (par défaut 1d). Les instants avancent d'un nombre "
      "exact de secondes, sans dérive ; la dernière ligne doit tomber "
      "au plus tard le 9999-12-31 23:59:59.",
      "interval between two rows: a positive integer followed by d (days), h (hours), "
      "m (minutes) or s (seconds), for example 1d, 12h, 30m, 90s (default 1d). The instants "
      "advance by an exact number of seconds, without drift; the last row must fall no later "
      "than 9999-12-31 23:59:59."}},
    {kOptionFormat,
     "--format",
     {"FORMAT", "FORMAT"},
     "",
     true,
     {"table (par défaut) : tableau aligné, à lire ;\n"
      "csv : une ligne d'en-tête puis une ligne par instant ;\n"
      "json : un objet JSON par ligne, mêmes clés et mêmes nombres "
      "que le CSV ;\n"
      "svg : le graphique des satellites, une page A4 à ouvrir "
      "dans un navigateur ou à imprimer (voir plus bas) ;\n"
      "solution : le corrigé du professeur, une page A4 (SVG) ;\n"
      "solution-csv, solution-json : ses chiffres, une ligne par satellite ;\n"
      "fiche : la fiche des élèves, une page A4 (SVG) par groupe.",
      "table (the default): an aligned table, to be read; csv: a header line, then one line "
      "per instant; json: one JSON object per line, with the same keys and the same numbers "
      "as the CSV; svg: the chart of the satellites, an A4 page to open in a web browser or "
      "to print (see below); solution: the teacher's solution, an A4 page (SVG); "
      "solution-csv, solution-json: its figures, one line per satellite; fiche: the pupils' "
      "sheet, one A4 page (SVG) per group."}},
    {kOptionDecimalComma,
     "--decimal-comma",
     {"", ""},
     "",
     false,
     {"virgule décimale et « ; » entre les champs, pour les tableurs "
      "français ; le tableau prend aussi la virgule. Le JSON garde le "
      "point décimal, seul admis dans un nombre JSON.",
      "a decimal comma, and \";\" between the fields, for French spreadsheets; the table takes "
      "the comma too. JSON keeps the decimal point, the only one a JSON number allows."}},
    {kOptionSeed,
     "--seed",
     {"N", "N"},
     "",
     true,
     {"graine de la météo, de 0 à 4294967295, comme dans "
      "« jupiter --seed N » : les lignes sont alors les nuits du "
      "mode « 1 jour / pas », la première celle qui s'affiche au "
      "choix du mode (jamais perdue), la suivante celle du premier "
      "clic sur « + 1 jour », et ainsi de suite ; --step doit valoir "
      "un jour. Ajoute la colonne weather, « mauvais temps » dans la "
      "colonne Observation du tableau, et hachure les nuits perdues "
      "du graphique. Comme ce mode ne regarde pas le ciel, on y "
      "observe à toute heure : l'observation (colonne Observation, "
      "daytime, jupiter_hidden) ne dépend plus que de la météo.",
      "seed of the weather, 0 to 4294967295, as in \"jupiter --seed N\": the rows are then the "
      "nights of the \"1 jour / pas\" mode, the first one the night shown when the mode is "
      "chosen (never lost), the next one that of the first click on \"+ 1 jour\", and so on; "
      "--step must be one day. Adds the weather column, \"mauvais temps\" in the table's "
      "Observation column, and hatches the lost nights on the chart. Since that mode does not "
      "look at the sky, one observes there at any hour: observation (the Observation column, "
      "daytime, jupiter_hidden) then depends on the weather alone."}},
    {kOptionAddress,
     "--address",
     {"ADRESSE", "ADDRESS"},
     "",
     false,
     {"adresse de la page du simulateur du groupe, que la fiche (--format fiche) donne à la "
      "place de la commande qui lance le simulateur, pour un groupe qui l'ouvre dans un "
      "navigateur ; la page du professeur (enseignant.html) la donne ainsi.",
      "address of the group's simulator page, which the sheet (--format fiche) gives in place "
      "of the command that starts the simulator, for a group that opens it in a web browser; "
      "the teacher's page (enseignant.html) gives it so."}},
    {kOptionHelp,
     "--help",
     {"", ""},
     "",
     false,
     {"affiche cette aide.", "prints this help, in French."}},
    {kOptionVersion,
     "--version",
     {"", ""},
     "",
     false,
     {"affiche la version.", "prints the version."}},
});

// What the table and the chart show, after the options.
constexpr simulator::Bilingual kOutputs[] = {
    {"Le tableau donne la date, l'heure, l'écart X des satellites I à IV en rayons "
     "de Jupiter (positif : à gauche de Jupiter dans le champ du simulateur, à "
     "l'ouest), les hauteurs du Soleil et de Jupiter en degrés, si l'observation est "
     "possible (oui, ou non avec la raison : jour, sous l'horizon), et la bande des "
     "satellites comme sous le champ du simulateur : un caractère par rayon de "
     "Jupiter, « J » au milieu, l'ouest à gauche et l'est à droite, les satellites "
     "notés 1, 2, 3 et 4 ; « * » marque plusieurs satellites dans une même colonne ; "
     "un satellite dans la colonne de « J », devant ou derrière la planète, ne "
     "s'y voit pas.",
     "The table gives the date, the time, the offset X of satellites I to IV in radii of "
     "Jupiter (positive: left of Jupiter in the simulator's field, to the west), the "
     "altitudes of the Sun and of Jupiter in degrees, whether observation is possible (oui, "
     "or non with the reason: jour for daytime, sous l'horizon for Jupiter below the "
     "horizon), and the satellites' strip as under the simulator's field: one character per "
     "radius of Jupiter, \"J\" in the middle, west on the left and east on the right, the "
     "satellites marked 1, 2, 3 and 4; \"*\" marks several satellites in one column; a "
     "satellite in the column of \"J\", in front of or behind the planet, does not show."},
    {"Le graphique (--format svg) fait descendre le temps le long de la page, une "
     "graduation par jour (la date au milieu de sa journée, de 0 h à 24 h en temps "
     "universel) et une plus fine à chaque ligne. Jupiter y est la bande du milieu, "
     "large de son disque ; chaque satellite est une courbe de sa couleur, notée I à "
     "IV, l'ouest à gauche comme dans le champ, à l'échelle de la bande du "
     "simulateur (7 pixels par rayon de Jupiter). Le jour (en bleu pâle) et les "
     "heures où Jupiter est sous l'horizon (en gris) sont ombrés. Avec un pas de "
     "plus d'une heure, les courbes sont tracées d'après des instants calculés au "
     "plus d'heure en heure, et les instants du tableau y sont marqués d'un point. "
     "Sans --from, le graphique couvre le mois en cours : du 1er du mois à 21:00 au "
     "dernier jour du mois à 21:00, une ligne par jour (avec --step, les lignes de "
     "ce pas dans le mois ; --count en fixe le nombre). Une page montre au plus "
     "100000 lignes sur 366 jours au plus ; --decimal-comma n'y change rien. Avec "
     "--seed, les nuits perdues sont hachurées.",
     "The chart (--format svg) runs time down the page, with one graduation a day (the "
     "date in the middle of its day, from 0 h to 24 h Universal Time) and a finer one at "
     "each row. Jupiter is the middle band, as wide as its disc; each satellite is a curve "
     "of its own colour, marked I to IV, west on the left as in the field, at the scale of "
     "the simulator's strip (7 pixels per radius of Jupiter). Daytime (pale blue) and the "
     "hours when Jupiter is below the horizon (grey) are shaded. With a step of more than "
     "one hour, the curves are drawn from instants computed at most an hour apart, and the "
     "table's instants are marked on them with a dot. Without --from, the chart covers the "
     "current month: from the 1st of the month at 21:00 to the month's last day at 21:00, "
     "one row a day (with --step, the rows of that step within the month; --count sets "
     "their number). A page shows at most 100000 rows over at most 366 days; "
     "--decimal-comma changes nothing in it. With --seed, the lost nights are hatched."},
    {"Le corrigé (--format solution) montre, pour la suite de nuits et la graine, "
     "ce que les élèves doivent trouver : les positions des satellites comme le champ "
     "les montre (en pixels, nuits claires seulement), l'ajustement par moindres "
     "carrés de x(t) = A sin(2π (t − t0) / T) + c pour chacun, T, A en rayons et en "
     "km (7 pixels par rayon de 71 492 km), M = 4π² a³ / (G T²) et son rapport à "
     "1,898 × 10²⁷ kg, avec un avertissement quand l'échantillonnage ne peut pas "
     "trouver la période (Io en pas d'un jour : l'observer au cours d'une soirée en "
     "temps réel). solution-csv et solution-json en donnent les chiffres, une ligne "
     "par satellite : satellite, name, nights, period_days, apparent_period_days (la "
     "période du simulateur), amplitude_px, amplitude_radii, amplitude_km, offset_px, "
     "t0_jd, rms_px, mass_kg, mass_ratio, warning (too_few_nights, "
     "period_below_two_steps, less_than_one_turn ou vide). La fiche (--format fiche) "
     "est la page des élèves d'un groupe : date et graine, les nuits à observer, un "
     "tableau vide pour les quatre satellites, l'échelle, la méthode et la place des "
     "résultats ; les nuits perdues n'y sont pas marquées. Le corrigé et la fiche "
     "tiennent au plus 40 lignes, les chiffres au plus 1000.",
     "The solution (--format solution) shows, for the run of nights and the seed, what the "
     "pupils should find: the satellites' positions as the field shows them (in pixels, clear "
     "nights only), the least-squares fit of x(t) = A sin(2π (t − t0) / T) + c for each, T, "
     "A in radii and in km (7 pixels per radius of 71 492 km), M = 4π² a³ / (G T²) and its "
     "ratio to 1.898 × 10²⁷ kg, with a warning where the sampling cannot find the period (Io "
     "in steps of a day: observe it over an evening in real time). solution-csv and "
     "solution-json give its figures, one line per satellite: satellite, name, nights, "
     "period_days, apparent_period_days (the simulator's period), amplitude_px, "
     "amplitude_radii, amplitude_km, offset_px, t0_jd, rms_px, mass_kg, mass_ratio, warning "
     "(too_few_nights, period_below_two_steps, less_than_one_turn or empty). The sheet "
     "(--format fiche) is the page of a group of pupils: date and seed, the nights to "
     "observe, a blank table for the four satellites, the scale, the method and room for the "
     "results; the lost nights are not marked on it. The solution and the sheet hold at most "
     "40 rows, the figures at most 1000."},
};

}  // namespace

// Builds the help on the first call and returns the same object afterwards. The two summaries are
// static and declared before the help made from them, so they exist before it and last as long as
// it does. The options come from kOptionTable, which also drives the parsing through kRules, so an
// option added there appears in both.
const simulator::ProgramHelp& Help() {
    // The satellites and the site are named from their one definition.
    static const std::string summary_fr =
        "Table des quatre grands satellites de Jupiter (" + simulator::SatelliteList(true) +
        ") et des conditions d'observation, pour une suite d'instants, calculée par le même "
        "code que le simulateur « Mesure de la masse de Jupiter ».\nLieu d'observation fixe : " +
        simulator::SiteText(true) + ".";
    static const std::string summary_en =
        "Table of Jupiter's four large satellites (" + simulator::SatelliteList(false) +
        ") and of the observing conditions, for a series of instants, computed by the same "
        "code as the simulator \"Mesure de la masse de Jupiter\". Fixed observing site: " +
        simulator::SiteText(false) + ".";
    // Designated initialisers must follow the order in which ProgramHelp declares its members;
    // moving an entry breaks the build.
    static const simulator::ProgramHelp help = {
        .program = "jupiter-ephem",
        .what_it_is = {"table des satellites de Jupiter et des conditions d'observation",
                       "table of Jupiter's satellites and of the observing conditions"},
        .summary = {summary_fr, summary_en},
        .more_description = {},
        .options = kOptionTable,
        .output = kOutputs,
        .entries_heading = {"Colonnes du CSV et clés du JSON, dans cet ordre :",
                            "CSV columns and JSON keys, in this order:"},
        .entries = ColumnHelp(),
        .entries_note = {"Angles et distances ont 9 décimales.",
                         "Angles and distances have 9 decimals."},
        .example = {},
        .files = {},
        .exit_status = {"Codes de sortie : 0 réussite (aussi quand la sortie est fermée en "
                        "cours de route, par exemple par « | head ») ; 1 erreur d'écriture ; 2 "
                        "argument refusé, avec un message d'une ligne sur la sortie d'erreur.",
                        "Exit status: 0 success (also when the output is closed on the way, for "
                        "example by \"| head\"); 1 write error; 2 argument refused, with a "
                        "one-line message on standard error."},
        .see_also = "jupiter",
    };
    return help;
}

namespace {

// The rules handed to ReadCommandLine, on the same option table as the help. The last text is a
// sample option with a value that holds a space, quoted as a shell needs it.
constexpr simulator::CommandLineRules kRules = {
    "jupiter-ephem",
    kOptionTable,
    false,
    "--from \"2024-03-15 21:30\"",
};

// The whole accepted span, years 0001 to 9999, is about 3.2 * 10^11 seconds, a number of 12
// digits. Fifteen digits therefore let through any step that could be accepted, and still keep
// DigitsValue far from the limit of 64 bits; ParseStep makes the exact comparison with the span
// afterwards.
constexpr std::int64_t kMaxStepDigits = 15;

// The chart's evening: a pupil's night-by-night rows at 21:00.
constexpr int kChartEveningHour = 21;

// True for one or more ASCII digits and nothing else: an empty text, a sign, a space or a decimal
// point gives false. ParseCount relies on this before it calls DigitsValue, which does not check
// its characters.
bool IsDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The value of a string of digits without its leading zeros, or -1 when it
// has more than `max_digits` significant digits.
std::int64_t DigitsValue(std::string_view digits, std::int64_t max_digits) {
    // Zeros in front do not count towards the limit, so "0000000000030" is read as 30. The last
    // character is kept even when it is a zero: "000" becomes "0" and gives the value 0, not an
    // empty text.
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    // The length is tested before any arithmetic, so that the loop below cannot overflow with the
    // limits used here, 9 and 15 digits. Since a string of digits has no negative value, -1 is
    // free to mean "too long", and the callers test for it with value < 0.
    if (static_cast<std::int64_t>(digits.size()) > max_digits) {
        return -1;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// The bounds are spelled out in this text, in the message for a count that is too large and in the
// help of --count. A change of kMaxCount has to be carried over to all three.
const std::string kCountRange = "attendu un entier de 1 à 10000000";
const std::string kStepForm =
    "attendu un entier positif suivi de d, h, m ou s, par exemple 1d, 12h, 30m ou 90s";

// A unit of --step: the letter typed after the number and its length in seconds.
struct Unit {
    char letter;
    std::int64_t seconds;
};
constexpr std::array<Unit, 4> kUnits = {{{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}}};

// The name of a format as typed after --format, for the message about too many rows. Only the four
// formats with that check have a name here; the others give an empty text. The names must stay the
// same as those ParseFormat accepts.
std::string FormatName(OutputFormat format) {
    switch (format) {
        case OutputFormat::kSolution:
            return "solution";
        case OutputFormat::kSolutionCsv:
            return "solution-csv";
        case OutputFormat::kSolutionJson:
            return "solution-json";
        case OutputFormat::kSheet:
            return "fiche";
        default:
            return "";
    }
}

// Makes a refusal from a message. It starts from a fresh ParsedCommandLine, so the options read
// before the error are dropped and the caller gets only the action and the text.
ParsedCommandLine Failure(std::string message) {
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::kError;
    parsed.error = std::move(message);
    return parsed;
}

}  // namespace

// Reads the value of --count, or sets `error` and returns nothing. The tests go from the form of
// the text to its value, so that each refusal names its own reason: "-5" is negative, "5x", "+5"
// and an empty text are not a number, "0" is too few and "10000001" too many. On success `error`
// is left untouched.
std::optional<std::int64_t> ParseCount(std::string_view text, std::string& error) {
    if (text.size() > 1 && text.front() == '-' && IsDigits(text.substr(1))) {
        error = GuillemetQuoted(text) + " est négatif ; "_fr + kCountRange;
        return std::nullopt;
    }
    if (!IsDigits(text)) {
        error = GuillemetQuoted(text) + " n'est pas un nombre de lignes ; "_fr + kCountRange;
        return std::nullopt;
    }
    // The maximum of 10000000 has 8 digits, so a limit of 9 loses no valid count. A number such as
    // 10000001 comes back as it is and fails the comparison with kMaxCount, while one of 10 digits
    // or more comes back as -1; both end in the same message.
    const std::int64_t count = DigitsValue(text, 9);
    if (count == 0) {
        error = GuillemetQuoted(text) + " : il faut au moins une ligne ; "_fr + kCountRange;
        return std::nullopt;
    }
    if (count < 0 || count > kMaxCount) {
        error = GuillemetQuoted(text) + " dépasse le maximum de 10000000 lignes";
        return std::nullopt;
    }
    return count;
}

// Reads the value of --step and returns it in seconds, or sets `error` and returns nothing. The
// text is cut into an optional minus sign, the digits and the rest, which must be exactly one
// letter of kUnits: "12h" gives 12 and "h", so 12 * 3600 = 43200.
std::optional<std::int64_t> ParseStep(std::string_view text, std::string& error) {
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) {
        rest.remove_prefix(1);
    }
    std::size_t digit_count = 0;
    while (digit_count < rest.size() && rest[digit_count] >= '0' && rest[digit_count] <= '9') {
        ++digit_count;
    }
    const std::string_view digits = rest.substr(0, digit_count);
    const std::string_view unit_text = rest.substr(digit_count);
    // The rest must be made of ASCII letters to count as an attempt at a unit. "10" has no rest
    // and "1.5h" leaves ".5h", so both are refused as not being a step at all, whereas "5min"
    // passes here and is refused below for its unknown unit.
    bool unit_is_word = !unit_text.empty();
    for (const char c : unit_text) {
        unit_is_word = unit_is_word && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }
    if (digits.empty() || !unit_is_word) {
        error = GuillemetQuoted(text) + " n'est pas un pas reconnu ; "_fr + kStepForm;
        return std::nullopt;
    }
    const Unit* unit = nullptr;
    // The match is exact in length and in case, so "1D" and "1day" find no unit and the message
    // quotes the part that was not understood.
    for (const Unit& u : kUnits) {
        if (unit_text.size() == 1 && unit_text.front() == u.letter) {
            unit = &u;
        }
    }
    if (unit == nullptr) {
        error = "unité " + GuillemetQuoted(unit_text) + " inconnue dans " + GuillemetQuoted(text) +
                " ; attendu d (jours), h (heures), m (minutes) ou s (secondes)"_fr;
        return std::nullopt;
    }
    // A number of more than 15 significant digits comes back as -1 and is caught by the range test
    // below, after the tests for a sign and for zero.
    const std::int64_t value = DigitsValue(digits, kMaxStepDigits);
    // The sign is reported only once the rest of the text has been recognised: "-3w" is told about
    // its unit and "-3d" about its sign. It also comes before the test for zero, so "-0d" is
    // refused as negative.
    if (negative) {
        error = GuillemetQuoted(text) + " est négatif ; "_fr + kStepForm;
        return std::nullopt;
    }
    if (value == 0) {
        error = GuillemetQuoted(text) + " est nul ; "_fr + kStepForm;
        return std::nullopt;
    }
    const std::int64_t span = LastAcceptedSeconds() - FirstAcceptedSeconds();
    // The span is divided instead of the value being multiplied, because the product could
    // overflow: 15 digits of days, near 10^15 * 86400 = 8.6 * 10^19, exceed the 9.2 * 10^18 that
    // 64 bits hold. Once this test has passed, the product returned below is at most the span.
    if (value < 0 || value > span / unit->seconds) {
        error =
            GuillemetQuoted(text) + " dépasse l'étendue des années 0001 à 9999 ; "_fr + kStepForm;
        return std::nullopt;
    }
    return value * unit->seconds;
}

// Matches the whole text in lower case, without abbreviations: "CSV" and "sol" are refused. The
// accepted names also appear in the error message below, in the help and partly in FormatName, and
// a new format has to be added to each that concerns it.
std::optional<OutputFormat> ParseFormat(std::string_view text, std::string& error) {
    if (text == "table") {
        return OutputFormat::kTable;
    }
    if (text == "csv") {
        return OutputFormat::kCsv;
    }
    if (text == "json") {
        return OutputFormat::kJson;
    }
    struct Named {
        std::string_view name;
        OutputFormat format;
    };
    // The size is written out, so a sixth name needs the 5 changed as well.
    constexpr std::array<Named, 5> kPages = {{{"svg", OutputFormat::kSvg},
                                              {"solution", OutputFormat::kSolution},
                                              {"solution-csv", OutputFormat::kSolutionCsv},
                                              {"solution-json", OutputFormat::kSolutionJson},
                                              {"fiche", OutputFormat::kSheet}}};
    for (const Named& named : kPages) {
        if (text == named.name) {
            return named.format;
        }
    }
    error = GuillemetQuoted(text) +
            " n'est pas un format connu ; attendu table, csv, json, svg, solution, "
            "solution-csv, solution-json ou fiche"_fr;
    return std::nullopt;
}

// Reads the value of --address, or sets `error` and returns nothing. An empty value is refused
// here, which lets ParseCommandLine use an empty config.address to mean that the option was not
// given.
std::optional<std::string> ParseAddress(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "adresse vide ; attendu l'adresse de la page du simulateur"_fr;
        return std::nullopt;
    }
    // The length is in bytes, and it is tested before the characters, so a text that is too long
    // is refused for its length whatever it contains.
    if (text.size() > kMaxAddressBytes) {
        error =
            GuillemetQuoted(text) + " dépasse " + std::to_string(kMaxAddressBytes) + " octets"_fr;
        return std::nullopt;
    }
    // A browser gives an address percent-encoded: printable ASCII, which no
    // reader can show reversed or break into lines of its own.
    for (const char c : text) {
        // Visible ASCII runs from '!' to '~'. The first comparison catches the space and the
        // control characters, the second catches DEL, which follows '~'. A byte of a UTF-8 letter
        // such as "é" is negative where char is signed and fails the first; where char is unsigned
        // it fails the second.
        if (c <= ' ' || c > '~') {
            error = GuillemetQuoted(text) +
                    " contient une espace, un caractère de contrôle ou hors ASCII ; une adresse "
                    "s'écrit encodée, par exemple %C3%A9 pour « é »"_fr;
            return std::nullopt;
        }
    }
    return std::string(text);
}

// Works in two stages. ReadCommandLine first passes each option to `take`, which checks the value
// on its own and stores it. The rules that link several options come afterwards, when all values
// are known, so the order in which the options are typed does not matter to them. `now` is used
// only when --from is absent. A refusal anywhere returns through Failure, and the config is then
// not to be used.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments,
                                   const CivilTime& now) {
    ParsedCommandLine parsed;
    Config& config = parsed.config;
    std::optional<CivilTime> from;
    // The texts are kept beside the parsed values so that a later refusal can quote what was
    // typed, "12h" and not 43200. Count and step begin with their defaults, since a message may
    // have to name a value that nobody typed.
    std::string from_text;
    std::string count_text = std::to_string(kDefaultCount);
    // Tells an explicit --count 30 from the default of 30: only the default gives way to the
    // length of the month when the chart chooses its own rows.
    bool count_given = false;
    std::string step_text = "1d";

    // Stores one option, or refuses it with the reason in `error`. It captures the locals by
    // reference, so it may only be called while this function runs. An option passed twice
    // overwrites its earlier value.
    const auto take = [&](const simulator::OptionRow& row, std::string_view value,
                          std::string& error) {
        // There is no default case: an option added to the table without a case here would be
        // accepted and have no effect.
        switch (static_cast<Option>(row.id)) {
            case kOptionFrom:
                from = ParseInstant(value, error);
                if (!from) {
                    return OptionVerdict::kRefuse;
                }
                from_text = value;
                break;
            case kOptionCount:
                if (const auto count = ParseCount(value, error)) {
                    config.count = *count;
                    count_text = value;
                    count_given = true;
                } else {
                    return OptionVerdict::kRefuse;
                }
                break;
            case kOptionStep:
                if (const auto step = ParseStep(value, error)) {
                    config.step_seconds = *step;
                    step_text = value;
                } else {
                    return OptionVerdict::kRefuse;
                }
                break;
            case kOptionFormat:
                if (const auto format = ParseFormat(value, error)) {
                    config.format = *format;
                } else {
                    return OptionVerdict::kRefuse;
                }
                break;
            case kOptionDecimalComma:
                config.decimal_comma = true;
                break;
            case kOptionSeed:
                if (const auto seed = simulator::ParseWeatherSeed(value, error)) {
                    config.weather_seed = *seed;
                } else {
                    return OptionVerdict::kRefuse;
                }
                break;
            case kOptionAddress:
                if (auto address = ParseAddress(value, error)) {
                    config.address = std::move(*address);
                } else {
                    return OptionVerdict::kRefuse;
                }
                break;
            case kOptionHelp:
                // Help and version change the action and answer kStop, unlike the other options,
                // which answer kNext.
                parsed.action = ParsedCommandLine::Action::kHelp;
                return OptionVerdict::kStop;
            case kOptionVersion:
                parsed.action = ParsedCommandLine::Action::kVersion;
                return OptionVerdict::kStop;
        }
        return OptionVerdict::kNext;
    };
    // An empty text means that all went well; anything else is the complete message for the user.
    const std::string refusal = simulator::ReadCommandLine(kRules, arguments, take);
    if (!refusal.empty()) {
        return Failure(refusal);
    }
    // Help and version leave here, before the rules on combined options, so that a combination
    // refused below does not stand in the way of --help.
    if (parsed.action != ParsedCommandLine::Action::kRun) {
        return parsed;
    }

    // The comparison is in seconds, so 24h, 1440m and 86400s are accepted as well as 1d. The
    // default step is one day, and --seed alone therefore passes.
    if (config.weather_seed && config.step_seconds != kSecondsPerDay) {
        return Failure(
            "--seed : la météo est tirée à chaque clic sur « + 1 jour », qui avance "
            "d'un jour ; avec --seed, attendu --step 1d (reçu --step "_fr +
            GuillemetQuoted(step_text) + ")");
    }
    // The sheet is the only format that takes an address, so with any other the option is refused
    // instead of being silently ignored.
    if (!config.address.empty() && config.format != OutputFormat::kSheet) {
        return Failure(
            "--address ne sert qu'à la fiche des élèves ; attendu aussi --format fiche"_fr);
    }
    if (!from) {
        // The clock's reading goes through the same test of range as any instant, and an empty
        // reason means that it is accepted. A clock that could not be read arrives as year 0 and
        // is refused here, with the advice to give --from. With --from on the command line the
        // clock is not looked at, so a wrong clock does no harm.
        const std::string reason = CheckCivilTime(now);
        if (!reason.empty()) {
            return Failure("l'horloge locale donne " + FormatDate(now) + " " + FormatClock(now) +
                           ", instant refusé (" + reason +
                           ") ; indiquez le premier instant "
                           "avec --from AAAA-MM-JJ"_fr);
        }
        from = now;
        // The chart without --from starts on the first evening of the current month, not at the
        // present instant: on 2024-03-15 it starts at 2024-03-01 21:00. An explicit --count is
        // kept and runs from that evening.
        if (config.format == OutputFormat::kSvg) {
            from = CivilTime{now.year, now.month, 1, kChartEveningHour, 0, 0};
            if (!count_given) {
                // To the last evening by the calendar, so that the reform's
                // October has its 21 rows.
                const CivilTime last_evening{
                    now.year,          now.month, simulator::LastDayOfMonth(now.year, now.month),
                    kChartEveningHour, 0,         0};
                // The number of whole steps between the two evenings, plus one for the first row.
                // March has 30 days between them, which gives 31 rows with 1d, 61 with 12h and 5
                // with 7d (the 1st, 8th, 15th, 22nd and 29th). A step longer than the month gives
                // 0 + 1 = 1 row, so the count is never below one.
                config.count =
                    (ToSeconds(last_evening) - ToSeconds(*from)) / config.step_seconds + 1;
                // Keeps the messages in step with the computed count: with --step 1s, March gives
                // 30 * 86400 + 1 = 2592001 rows, and the refusal of the chart below quotes that
                // number instead of the default 30.
                count_text = std::to_string(config.count);
            }
        }
        // Written after the chart has moved the start, so that a message names the instant really
        // used.
        from_text = FormatDate(*from) + " " + FormatClock(*from);
    }
    config.from_seconds = ToSeconds(*from);
    // The step is at most the accepted span and the count at most 10^7, so
    // this product stays far inside 64 bits.
    const std::int64_t last = config.from_seconds + (config.count - 1) * config.step_seconds;
    // Only the last row needs testing, since the step is positive and the rows advance. With the
    // defaults, 30 rows of a day, a start at 9999-12-02 00:00:00 puts the last row on 31 December
    // and is accepted; a start one day later is refused.
    if (last > LastAcceptedSeconds()) {
        return Failure("--count " + QuoteForMessage(count_text) + " au pas --step " +
                       QuoteForMessage(step_text) + " depuis " + GuillemetQuoted(from_text) +
                       " dépassent le 9999-12-31 23:59:59, dernier instant accepté ; "
                       "réduisez --count ou --step"_fr);
    }
    // The solution and the sheet are laid out on a page and share the small limit kPageMaxRows;
    // the two formats that give only figures have the limit kSolutionMaxCount. At most one of the
    // two flags is true, which is why the message can choose its limit from `page` alone.
    const bool page =
        config.format == OutputFormat::kSolution || config.format == OutputFormat::kSheet;
    const bool figures =
        config.format == OutputFormat::kSolutionCsv || config.format == OutputFormat::kSolutionJson;
    if ((page && config.count > kPageMaxRows) || (figures && config.count > kSolutionMaxCount)) {
        return Failure("--format " + FormatName(config.format) + " : "_fr +
                       GuillemetQuoted(count_text) + " lignes, c'est trop ; au plus "_fr +
                       std::to_string(page ? kPageMaxRows : kSolutionMaxCount) +
                       ", réduisez --count");
    }
    if (config.format == OutputFormat::kSvg) {
        // The chart has two limits of its own, one on the rows and one on the time covered,
        // because neither implies the other: many rows a second apart cover little time, and a few
        // rows with a long step cover many years. The rows are tested first, so that message wins
        // when both limits are passed.
        if (config.count > kChartMaxCount) {
            return Failure("--format svg : "_fr + GuillemetQuoted(count_text) +
                           " lignes ne tiennent pas sur une page ; au plus "_fr +
                           std::to_string(kChartMaxCount) + ", réduisez --count");
        }
        // The time covered is that of the intervals, one fewer than the rows. With a step of a
        // day, 367 rows cover exactly 366 days and are accepted, while 368 are refused.
        if ((config.count - 1) * config.step_seconds > kChartMaxDays * kSecondsPerDay) {
            return Failure("--format svg : une page couvre au plus "_fr +
                           std::to_string(kChartMaxDays) + " jours, et --count " +
                           QuoteForMessage(count_text) + " au pas --step " +
                           QuoteForMessage(step_text) +
                           " en couvrent davantage ; "
                           "réduisez --count ou --step"_fr);
        }
    }
    return parsed;
}

// The text is laid out once, on the first call, and kept in a static string, so the view returned
// stays valid until the program ends.
std::string_view HelpText() {
    static const std::string text = simulator::HelpText(Help());
    return text;
}

}  // namespace ephem
