// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <string>

#include "app/core/clock_instant.h"
#include "app/core/weather.h"
#include "app/core/window_options.h"

namespace simulator {
namespace {

// The first day of the Gregorian calendar, which the window's clock counts
// in.
constexpr CivilTime kFirstGregorianDay{1582, 10, 15, 0, 0, 0};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Quoted(const QString& text) {
    return QStringLiteral("« ") + QString::fromStdString(QuoteForMessage(text.toStdString())) +
           QStringLiteral(" »");
}

QString KnownOptions() {
    QStringList names;
    for (const WindowOption& option : kWindowOptions) {
        names << QStringLiteral("--") + FromUtf8(option.name);
    }
    return names.join(QStringLiteral(", "));
}

WindowStart Failure(const QString& message) {
    WindowStart start;
    start.action = WindowStart::Action::kError;
    start.error = message;
    return start;
}

// Why QCommandLineParser stopped: an unknown option, or an option whose
// value is missing at the end of the line.
QString ParseFailure(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().first();
        QString written = name;
        for (const QString& argument : arguments.mid(1)) {
            if (argument.startsWith(QLatin1Char('-')) &&
                argument.section(QLatin1Char('='), 0, 0).endsWith(name)) {
                written = argument;
                break;
            }
        }
        return QStringLiteral("option inconnue ") + Quoted(written) +
               QStringLiteral(" ; options reconnues : ") + KnownOptions();
    }
    for (const WindowOption& option : kWindowOptions) {
        const QString long_name = QStringLiteral("--") + FromUtf8(option.name);
        for (const QString& argument : arguments.mid(1)) {
            if (option.value_name.empty() && argument.startsWith(long_name + QLatin1Char('='))) {
                return QStringLiteral("l'option ") + long_name +
                       QStringLiteral(" ne prend pas de valeur : ") + Quoted(argument);
            }
        }
        if (!option.value_name.empty() && arguments.last() == long_name) {
            return QStringLiteral("l'option --") + FromUtf8(option.name) +
                   QStringLiteral(" attend une valeur ") + FromUtf8(option.value_name) +
                   QStringLiteral(" (jupiter --help pour l'aide)");
        }
    }
    return QStringLiteral("ligne de commande refusée ; options reconnues : ") + KnownOptions();
}

}  // namespace

WindowStart ParseWindowCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const WindowOption& option : kWindowOptions) {
        parser.addOption(QCommandLineOption(FromUtf8(option.name), FromUtf8(option.description_fr),
                                            FromUtf8(option.value_name)));
    }
    if (!parser.parse(arguments)) {
        return Failure(ParseFailure(parser, arguments));
    }
    WindowStart start;
    if (parser.isSet(FromUtf8(kWindowOptionHelp))) {
        start.action = WindowStart::Action::kHelp;
        return start;
    }
    if (parser.isSet(FromUtf8(kWindowOptionVersion))) {
        start.action = WindowStart::Action::kVersion;
        return start;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Failure(QStringLiteral("argument inattendu ") +
                       Quoted(parser.positionalArguments().first()) +
                       QStringLiteral(" ; chaque valeur suit son option, et un instant avec son "
                                      "heure se met entre guillemets : "
                                      "--date \"2026-03-20 21:00\""));
    }
    std::string error;
    const QString date_option = FromUtf8(kWindowOptionDate);
    if (parser.isSet(date_option)) {
        const QString text = parser.value(date_option);
        const std::optional<CivilTime> instant = ParseInstant(text.toStdString(), error);
        if (!instant) {
            return Failure(QStringLiteral("--date : ") + QString::fromStdString(error));
        }
        if (ToSeconds(*instant) < ToSeconds(kFirstGregorianDay)) {
            return Failure(QStringLiteral("--date : ") + Quoted(text) +
                           QStringLiteral(" précède le 15 octobre 1582 ; l'horloge du simulateur "
                                          "suit le calendrier grégorien, attendu un instant du "
                                          "1582-10-15 au 9999-12-31"));
        }
        start.date = QDateTime(QDate(instant->year, instant->month, instant->day),
                               QTime(instant->hour, instant->minute, instant->second), Qt::UTC);
    }
    const QString seed_option = FromUtf8(kWindowOptionSeed);
    if (parser.isSet(seed_option)) {
        const std::optional<std::uint32_t> seed =
            ParseWeatherSeed(parser.value(seed_option).toStdString(), error);
        if (!seed) {
            return Failure(QStringLiteral("--seed : ") + QString::fromStdString(error));
        }
        start.weather_seed = *seed;
    }
    const QString zoom_option = FromUtf8(kWindowOptionZoom);
    if (parser.isSet(zoom_option)) {
        const QString text = parser.value(zoom_option);
        const std::optional<int> zoom = ParseZoom(text.toStdString());
        if (!zoom) {
            return Failure(QStringLiteral("--zoom : ") +
                           QString::fromStdString(ZoomRefusal(text.toStdString())));
        }
        start.zoom = *zoom;
    }
    start.full_screen = parser.isSet(FromUtf8(kWindowOptionFullScreen));
    start.prepare = parser.isSet(FromUtf8(kWindowOptionPrepare));
    return start;
}

}  // namespace simulator
