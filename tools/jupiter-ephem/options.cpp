#include "tools/jupiter-ephem/options.h"

#include <array>

#include "app/core/weather.h"

namespace ephem {
namespace {

constexpr std::string_view kHelp =
    R"(Utilisation : jupiter-ephem [--from INSTANT] [--count N] [--step PAS]
                     [--format table|csv|json] [--decimal-comma] [--seed N]
                     [--help] [--version]

Table des quatre grands satellites de Jupiter (I Io, II Europe, III Ganymède,
IV Callisto) et des conditions d'observation, pour une suite d'instants,
calculée par le même code que le simulateur « Mesure de la masse de Jupiter ».
Lieu d'observation fixe : longitude 3,36° est, latitude 44,0° nord.

Options :
  --from INSTANT   premier instant : AAAA-MM-JJ, AAAA-MM-JJ HH:MM ou
                   AAAA-MM-JJ HH:MM:SS, avec une espace ou un « T » entre la date
                   et l'heure ; la date seule vaut 00:00:00. Années 0001 à 9999,
                   calendrier julien jusqu'au 4 octobre 1582 et grégorien à
                   partir du 15 octobre 1582. Par défaut : maintenant, selon
                   l'horloge locale. Comme dans le simulateur, l'heure de
                   l'horloge est prise telle quelle comme temps universel (ni
                   fuseau horaire ni heure d'été).
  --count N        nombre de lignes, de 1 à 10000000 (par défaut 30).
  --step PAS       écart entre deux lignes : un entier positif suivi de d (jours),
                   h (heures), m (minutes) ou s (secondes), par exemple 1d, 12h,
                   30m, 90s (par défaut 1d). Les instants avancent d'un nombre
                   exact de secondes, sans dérive ; la dernière ligne doit tomber
                   au plus tard le 9999-12-31 23:59:59.
  --format FORMAT  table (par défaut) : tableau aligné, à lire ;
                   csv : une ligne d'en-tête puis une ligne par instant ;
                   json : un objet JSON par ligne, mêmes clés et mêmes nombres
                   que le CSV.
  --decimal-comma  virgule décimale et « ; » entre les champs, pour les tableurs
                   français ; le tableau prend aussi la virgule. Le JSON garde le
                   point décimal, seul admis dans un nombre JSON.
  --seed N         graine de la météo, de 0 à 4294967295, comme « jupiter --seed
                   N » : ajoute la colonne weather (1 si la nuit est perdue pour
                   mauvais temps, sinon 0) et, dans le tableau, « mauvais
                   temps » dans la colonne Observation. Les lignes sont alors les
                   nuits du mode « 1 jour / pas » : la première est celle qui
                   s'affiche au choix du mode (jamais perdue), la suivante celle
                   du premier clic sur « + 1 jour », et ainsi de suite ; --step
                   doit valoir un jour.
  --help           affiche cette aide.
  --version        affiche la version.

Le tableau donne la date, l'heure, l'écart X des satellites I à IV en rayons
de Jupiter (positif : à gauche de Jupiter dans le champ du simulateur, à
l'ouest), les hauteurs du Soleil et de Jupiter en degrés, si l'observation est
possible (oui, ou non avec la raison : jour, sous l'horizon), et la bande des
satellites comme sous le champ du simulateur : un caractère par rayon de
Jupiter, « J » au milieu, l'ouest à gauche et l'est à droite, les satellites
notés 1, 2, 3 et 4 ; « * » marque plusieurs satellites dans une même colonne ;
un satellite dans la colonne de « J », devant ou derrière la planète, ne
s'y voit pas.

Colonnes du CSV et clés du JSON, dans cet ordre :
  date, time        date AAAA-MM-JJ et heure HH:MM:SS (temps universel)
  jd                jour julien, 8 décimales
  x1..x4, y1..y4    écarts apparents des satellites à Jupiter, en rayons de
                    Jupiter (y positif vers le bas), 6 décimales
  dx1..dx4          décalages en pixels du simulateur (7 pixels par rayon)
  sun_ra, sun_dec, sun_alt
  jupiter_ra, jupiter_dec, jupiter_alt
                    ascension droite (heures) et déclinaison (degrés), équinoxe
                    J2000, et hauteur (degrés) sur l'horizon du lieu
  jupiter_earth_dist  distance géométrique de Jupiter à la Terre (UA)
  daytime           1 si le Soleil est sur l'horizon ou au-dessus, sinon 0
  jupiter_hidden    1 si Jupiter est sur l'horizon ou au-dessous, sinon 0
  sun_lon, sun_lat, sun_dist
                    position géocentrique du Soleil, écliptique de la date
                    (degrés, UA)
  jupiter_lon, jupiter_lat, jupiter_dist
                    position héliocentrique de Jupiter, écliptique de la date
                    (degrés, UA)
  weather           avec --seed seulement : 1 nuit de mauvais temps, sinon 0
  Angles et distances ont 9 décimales.

Codes de sortie : 0 réussite (aussi quand la sortie est fermée en cours de
route, par exemple par « | head ») ; 1 erreur d'écriture ; 2 argument refusé,
avec un message d'une ligne sur la sortie d'erreur.
)";

constexpr std::int64_t kMaxStepDigits = 15;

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
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    if (static_cast<std::int64_t>(digits.size()) > max_digits) {
        return -1;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string Quoted(std::string_view text) {
    return "« " + QuoteForMessage(text) + " »";
}

const std::string kCountRange = "attendu un entier de 1 à 10000000";
const std::string kStepForm =
    "attendu un entier positif suivi de d, h, m ou s, par exemple 1d, 12h, 30m ou 90s";

struct Unit {
    char letter;
    std::int64_t seconds;
};
constexpr std::array<Unit, 4> kUnits = {{{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}}};

enum class Option { kFrom, kCount, kStep, kFormat, kDecimalComma, kSeed, kHelp, kVersion };

struct OptionName {
    std::string_view name;
    Option option;
    bool takes_value;
};
constexpr std::array<OptionName, 8> kOptions = {{
    {"--from", Option::kFrom, true},
    {"--count", Option::kCount, true},
    {"--step", Option::kStep, true},
    {"--format", Option::kFormat, true},
    {"--decimal-comma", Option::kDecimalComma, false},
    {"--seed", Option::kSeed, true},
    {"--help", Option::kHelp, false},
    {"--version", Option::kVersion, false},
}};

ParsedCommandLine Failure(std::string message) {
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::kError;
    parsed.error = std::move(message);
    return parsed;
}

}  // namespace

std::optional<std::int64_t> ParseCount(std::string_view text, std::string& error) {
    if (text.size() > 1 && text.front() == '-' && IsDigits(text.substr(1))) {
        error = Quoted(text) + " est négatif ; " + kCountRange;
        return std::nullopt;
    }
    if (!IsDigits(text)) {
        error = Quoted(text) + " n'est pas un nombre de lignes ; " + kCountRange;
        return std::nullopt;
    }
    const std::int64_t count = DigitsValue(text, 9);
    if (count == 0) {
        error = Quoted(text) + " : il faut au moins une ligne ; " + kCountRange;
        return std::nullopt;
    }
    if (count < 0 || count > kMaxCount) {
        error = Quoted(text) + " dépasse le maximum de 10000000 lignes";
        return std::nullopt;
    }
    return count;
}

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
    bool unit_is_word = !unit_text.empty();
    for (const char c : unit_text) {
        unit_is_word = unit_is_word && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }
    if (digits.empty() || !unit_is_word) {
        error = Quoted(text) + " n'est pas un pas reconnu ; " + kStepForm;
        return std::nullopt;
    }
    const Unit* unit = nullptr;
    for (const Unit& u : kUnits) {
        if (unit_text.size() == 1 && unit_text.front() == u.letter) {
            unit = &u;
        }
    }
    if (unit == nullptr) {
        error = "unité " + Quoted(unit_text) + " inconnue dans " + Quoted(text) +
                " ; attendu d (jours), h (heures), m (minutes) ou s (secondes)";
        return std::nullopt;
    }
    const std::int64_t value = DigitsValue(digits, kMaxStepDigits);
    if (negative) {
        error = Quoted(text) + " est négatif ; " + kStepForm;
        return std::nullopt;
    }
    if (value == 0) {
        error = Quoted(text) + " est nul ; " + kStepForm;
        return std::nullopt;
    }
    const std::int64_t span = LastAcceptedSeconds() - FirstAcceptedSeconds();
    if (value < 0 || value > span / unit->seconds) {
        error = Quoted(text) + " dépasse l'étendue des années 0001 à 9999 ; " + kStepForm;
        return std::nullopt;
    }
    return value * unit->seconds;
}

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
    error = Quoted(text) + " n'est pas un format connu ; attendu table, csv ou json";
    return std::nullopt;
}

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments,
                                   const CivilTime& now) {
    ParsedCommandLine parsed;
    Config& config = parsed.config;
    std::optional<CivilTime> from;
    std::string from_text;
    std::string count_text = std::to_string(kDefaultCount);
    std::string step_text = "1d";
    std::string error;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t equals = argument.find('=');
        const bool is_option = argument.starts_with("--");
        const std::string_view name =
            is_option && equals != std::string_view::npos ? argument.substr(0, equals) : argument;
        const OptionName* known = nullptr;
        for (const OptionName& o : kOptions) {
            if (is_option && o.name == name) {
                known = &o;
            }
        }
        if (known == nullptr) {
            if (argument.starts_with("-") && argument.size() > 1) {
                return Failure("option inconnue " + Quoted(argument) +
                               " ; options reconnues : --from, --count, --step, --format, "
                               "--decimal-comma, --seed, --help, --version");
            }
            return Failure("argument inattendu " + Quoted(argument) +
                           " ; chaque valeur suit son option, et un instant avec son heure "
                           "se met entre guillemets : --from \"2024-03-15 21:30\"");
        }
        std::string_view value;
        if (known->takes_value) {
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return Failure("l'option " + std::string(known->name) +
                               " attend une valeur (jupiter-ephem --help pour l'aide)");
            }
        } else if (equals != std::string_view::npos) {
            return Failure("l'option " + std::string(known->name) +
                           " ne prend pas de valeur : " + Quoted(argument));
        }
        const std::string prefix = std::string(known->name) + " : ";
        switch (known->option) {
            case Option::kFrom:
                from = ParseInstant(value, error);
                if (!from) {
                    return Failure(prefix + error);
                }
                from_text = value;
                break;
            case Option::kCount:
                if (const auto count = ParseCount(value, error)) {
                    config.count = *count;
                    count_text = value;
                } else {
                    return Failure(prefix + error);
                }
                break;
            case Option::kStep:
                if (const auto step = ParseStep(value, error)) {
                    config.step_seconds = *step;
                    step_text = value;
                } else {
                    return Failure(prefix + error);
                }
                break;
            case Option::kFormat:
                if (const auto format = ParseFormat(value, error)) {
                    config.format = *format;
                } else {
                    return Failure(prefix + error);
                }
                break;
            case Option::kDecimalComma:
                config.decimal_comma = true;
                break;
            case Option::kSeed:
                if (const auto seed = simulator::ParseWeatherSeed(value, error)) {
                    config.weather_seed = *seed;
                } else {
                    return Failure(prefix + error);
                }
                break;
            case Option::kHelp:
                parsed.action = ParsedCommandLine::Action::kHelp;
                return parsed;
            case Option::kVersion:
                parsed.action = ParsedCommandLine::Action::kVersion;
                return parsed;
        }
    }

    if (config.weather_seed && config.step_seconds != kSecondsPerDay) {
        return Failure(
            "--seed : la météo est tirée à chaque clic sur « + 1 jour », qui avance "
            "d'un jour ; avec --seed, attendu --step 1d (reçu --step " +
            Quoted(step_text) + ")");
    }
    if (!from) {
        const std::string reason = CheckCivilTime(now);
        if (!reason.empty()) {
            return Failure("l'horloge locale donne " + FormatDate(now) + " " + FormatClock(now) +
                           ", instant refusé (" + reason +
                           ") ; indiquez le premier instant "
                           "avec --from AAAA-MM-JJ");
        }
        from = now;
        from_text = FormatDate(now) + " " + FormatClock(now);
    }
    config.from_seconds = ToSeconds(*from);
    // The step is at most the accepted span and the count at most 10^7, so
    // this product stays far inside 64 bits.
    const std::int64_t last = config.from_seconds + (config.count - 1) * config.step_seconds;
    if (last > LastAcceptedSeconds()) {
        return Failure("--count " + QuoteForMessage(count_text) + " au pas --step " +
                       QuoteForMessage(step_text) + " depuis " + Quoted(from_text) +
                       " dépassent le 9999-12-31 23:59:59, dernier instant accepté ; "
                       "réduisez --count ou --step");
    }
    return parsed;
}

std::string_view HelpText() {
    return kHelp;
}

}  // namespace ephem
