// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts, in one table: the captions of the layout, the texts
// its handlers show, and the captions the rules compare against. They are
// the simulator's own French texts, exactly as the window shows them
// (spaces and the straight double quote standing for an apostrophe
// included). Each goes through Qt's translator under the context
// "simulator", so that a translation can be installed later without
// touching the layout or the rules; with none installed, the window shows
// the French source.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace simulator::texts {

// One text of the window, held as its UTF-8 source and shown translated.
class Text {
  public:
    constexpr explicit Text(const char* source) : source_(source) {}

    // The text as the window shows it: its installed translation, else the
    // source itself.
    QString shown() const { return QCoreApplication::translate("simulator", source_); }
    // Every Qt call that takes a caption takes a text of the table as it is.
    operator QString() const { return shown(); }

    const char* source() const { return source_; }

  private:
    const char* source_;
};

inline constexpr Text kApplicationTitle{QT_TRANSLATE_NOOP("simulator", "Jupiter")};
inline constexpr Text kInformationCaption{QT_TRANSLATE_NOOP("simulator", "Information")};
inline constexpr Text kOk{QT_TRANSLATE_NOOP("simulator", "OK")};

// 51 characters: one leading space, two before the parenthesis, six after.
inline constexpr Text kTitlePrefix{
    QT_TRANSLATE_NOOP("simulator", " Mesure de la masse de Jupiter  (Simulateur )      ")};
inline constexpr Text kTitleTimeGap{QT_TRANSLATE_NOOP("simulator", "    ")};

// The telescope field: the satellites' names beside it.
inline constexpr Text kSatelliteI{QT_TRANSLATE_NOOP("simulator", "I : io")};
inline constexpr Text kSatelliteII{QT_TRANSLATE_NOOP("simulator", "II : Europe")};
inline constexpr Text kSatelliteIII{QT_TRANSLATE_NOOP("simulator", "III : Ganymède")};
inline constexpr Text kSatelliteIV{QT_TRANSLATE_NOOP("simulator", "IV : Callisto")};

// The strip under the field: its frame and the marks of Jupiter and I to IV.
inline constexpr Text kStripFrame{QT_TRANSLATE_NOOP("simulator", "  Position des Satellites  ")};
inline constexpr Text kStripJupiter{QT_TRANSLATE_NOOP("simulator", "J")};
inline constexpr Text kStripI{QT_TRANSLATE_NOOP("simulator", "I")};
inline constexpr Text kStripII{QT_TRANSLATE_NOOP("simulator", "II")};
inline constexpr Text kStripIII{QT_TRANSLATE_NOOP("simulator", "III")};
inline constexpr Text kStripIV{QT_TRANSLATE_NOOP("simulator", "IV")};

// The hand controller: its frame, the four directions and the tracking
// button, whose caption is the tracking rule's state.
inline constexpr Text kControllerFrame{QT_TRANSLATE_NOOP("simulator", " Raquette ")};
inline constexpr Text kNorth{QT_TRANSLATE_NOOP("simulator", "N")};
inline constexpr Text kSouth{QT_TRANSLATE_NOOP("simulator", "S")};
inline constexpr Text kEast{QT_TRANSLATE_NOOP("simulator", "E")};
inline constexpr Text kWest{QT_TRANSLATE_NOOP("simulator", "O")};
inline constexpr Text kTracking{QT_TRANSLATE_NOOP("simulator", "Suivi")};
inline constexpr Text kTrackingOn{QT_TRANSLATE_NOOP("simulator", "On")};
inline constexpr Text kTrackingOff{QT_TRANSLATE_NOOP("simulator", "Off")};

// The chronometer.
inline constexpr Text kChronoFrame{QT_TRANSLATE_NOOP("simulator", " Chrono ")};
inline constexpr Text kChronoStart{QT_TRANSLATE_NOOP("simulator", "Start")};
inline constexpr Text kChronoStop{QT_TRANSLATE_NOOP("simulator", "Stop")};
inline constexpr Text kChronoRunning{QT_TRANSLATE_NOOP("simulator", "En cours !")};
inline constexpr Text kSecondsSuffix{QT_TRANSLATE_NOOP("simulator", " s")};

// The day-step button and the menu.
inline constexpr Text kNextDay{QT_TRANSLATE_NOOP("simulator", " + 1 jour")};
inline constexpr Text kMenuQuit{QT_TRANSLATE_NOOP("simulator", "&Quitter")};
inline constexpr Text kMenuInterval{QT_TRANSLATE_NOOP("simulator", "Intervalle")};
inline constexpr Text kMenuRealTime{QT_TRANSLATE_NOOP("simulator", "Temps réel")};
inline constexpr Text kMenuDaySteps{QT_TRANSLATE_NOOP("simulator", "1 jour / pas")};
inline constexpr Text kMenuHelp{QT_TRANSLATE_NOOP("simulator", "?")};
inline constexpr Text kMenuAbout{QT_TRANSLATE_NOOP("simulator", "A propos !")};

// Why nothing can be observed.
inline constexpr Text kDayAndJupiterDown{QT_TRANSLATE_NOOP(
    "simulator",
    "Il fait jour... Et en plus Jupiter est sous l\"horizon...     Observation Impossible !")};
inline constexpr Text kDaytime{
    QT_TRANSLATE_NOOP("simulator", "Il fait Jour... Observation Impossible !")};
inline constexpr Text kJupiterDown{QT_TRANSLATE_NOOP("simulator", "JUPITER est sous l\"horizon !")};
inline constexpr Text kBadWeather{
    QT_TRANSLATE_NOOP("simulator", "Il fait mauvais temps...      Observation Impossible !")};
// " + 1 jour" on the calendar's last day; French spacing: a narrow
// no-break space before "!".
inline constexpr Text kLastDay{QT_TRANSLATE_NOOP(
    "simulator",
    "Le 31/12/9999 est le dernier jour du simulateur...      Pas de lendemain\u202f!")};

// The caption of the help shown inside the program.
inline constexpr Text kHelpWindowTitle{
    QT_TRANSLATE_NOOP("simulator", "Aide - Mesure de la masse de Jupiter (Simulateur)")};

// Lines separated by carriage returns; groups by an empty line.
inline constexpr Text kAbout{QT_TRANSLATE_NOOP(
    "simulator",
    "Jupiter  (Simulateur)\r"
    "Mesure de la masse de Jupiter par l'observation de ses satellites\r"
    "\r"
    "Positions des satellites : théorie simplifiée des satellites galiléens\r"
    "Soleil et Jupiter : séries de perturbations à faible précision\r"
    "\r"
    "Réalisé par l'équipe du simulateur, pour les classes de sciences physiques")};

// Names the window passes on, never shown nor translated.
inline const QString kHelpDocument = QStringLiteral("jupiter.doc");
// The maker's page, written without a scheme as the logo passes it.
inline const QString kMakerPage = QStringLiteral("www.example.org/simulateur-jupiter");

}  // namespace simulator::texts
