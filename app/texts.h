// The simulator's own texts, exactly as the window shows them (spaces and
// the straight double quote standing for an apostrophe included).
#pragma once

#include <QString>

namespace simulator::texts {

inline const QString kApplicationTitle = QStringLiteral("Jupiter");
inline const QString kInformationCaption = QStringLiteral("Information");
inline const QString kOk = QStringLiteral("OK");

// 51 characters: one leading space, two before the parenthesis, six after.
inline const QString kTitlePrefix =
    QStringLiteral(" Mesure de la masse de Jupiter  (Simulateur )      ");
inline const QString kTitleTimeGap = QStringLiteral("    ");

inline const QString kTrackingOn = QStringLiteral("On");
inline const QString kTrackingOff = QStringLiteral("Off");
inline const QString kChronoStart = QStringLiteral("Start");
inline const QString kChronoStop = QStringLiteral("Stop");
inline const QString kChronoRunning = QStringLiteral("En cours !");
inline const QString kSecondsSuffix = QStringLiteral(" s");

inline const QString kDayAndJupiterDown = QStringLiteral(
    "Il fait jour... Et en plus Jupiter est sous l\"horizon...     Observation Impossible !");
inline const QString kDaytime = QStringLiteral("Il fait Jour... Observation Impossible !");
inline const QString kJupiterDown = QStringLiteral("JUPITER est sous l\"horizon !");
inline const QString kBadWeather =
    QStringLiteral("Il fait mauvais temps...      Observation Impossible !");

inline const QString kHelpDocument = QStringLiteral("jupiter.doc");
inline const QString kHelpWindowTitle =
    QStringLiteral("Aide - Mesure de la masse de Jupiter (Simulateur)");
// The maker's page, written without a scheme as the logo passes it.
inline const QString kMakerPage = QStringLiteral("www.example.org/simulateur-jupiter");

// Lines separated by carriage returns; groups by an empty line.
inline const QString kAbout = QStringLiteral(
    "Jupiter  (Simulateur)\r"
    "Mesure de la masse de Jupiter par l'observation de ses satellites\r"
    "\r"
    "Positions des satellites : théorie simplifiée des satellites galiléens\r"
    "Soleil et Jupiter : séries de perturbations à faible précision\r"
    "\r"
    "Réalisé par l'équipe du simulateur, pour les classes de sciences physiques");

}  // namespace simulator::texts
