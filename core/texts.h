// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts, in one table: the captions of the layout, the texts
// its handlers show, and the captions the rules compare against. They are
// the simulator's own French texts, exactly as the window shows them
// (spaces and the straight double quote standing for an apostrophe
// included), in UTF-8 and free of any toolkit: the Qt window and the page
// (through its generated constants) take them from here.
#pragma once

#include <string_view>
#include <type_traits>

#include "core/simulator.h"

namespace simulator::texts {

// One text of the window, in UTF-8.
class Text {
  public:
    constexpr explicit Text(const char* utf8) : utf8_(utf8) {}

    constexpr const char* utf8() const { return utf8_; }
    constexpr std::string_view view() const { return utf8_; }

    // A front-end's own string: the front-end gives, beside its string
    // type, `String ShowText(std::type_identity<String>, const char* utf8)`
    // (the window's, app/texts.h, goes through Qt's translator), and every
    // call that takes a caption then takes a text of the table as it is.
    template <typename String>
    requires requires(const char* utf8) { ShowText(std::type_identity<String>{}, utf8); }
    operator String() const { return ShowText(std::type_identity<String>{}, utf8_); }

  private:
    const char* utf8_;
};

inline constexpr Text kApplicationTitle{"Jupiter"};
inline constexpr Text kInformationCaption{"Information"};
inline constexpr Text kOk{"OK"};

// 51 characters: one leading space, two before the parenthesis, six after.
inline constexpr Text kTitlePrefix{" Mesure de la masse de Jupiter  (Simulateur )      "};
inline constexpr Text kTitleTimeGap{"    "};

// The telescope field: the satellites' names beside it.
inline constexpr Text kSatelliteI{"I : io"};
inline constexpr Text kSatelliteII{"II : Europe"};
inline constexpr Text kSatelliteIII{"III : Ganymède"};
inline constexpr Text kSatelliteIV{"IV : Callisto"};

// The strip under the field: its frame and the marks of Jupiter and I to IV.
inline constexpr Text kStripFrame{"  Position des Satellites  "};
inline constexpr Text kStripJupiter{"J"};
inline constexpr Text kStripI{"I"};
inline constexpr Text kStripII{"II"};
inline constexpr Text kStripIII{"III"};
inline constexpr Text kStripIV{"IV"};

// The hand controller: its frame, the four directions and the tracking
// button, whose caption is the tracking rule's state.
inline constexpr Text kControllerFrame{" Raquette "};
inline constexpr Text kNorth{"N"};
inline constexpr Text kSouth{"S"};
inline constexpr Text kEast{"E"};
inline constexpr Text kWest{"O"};
inline constexpr Text kTracking{"Suivi"};
inline constexpr Text kTrackingOn{"On"};
inline constexpr Text kTrackingOff{"Off"};

// The chronometer.
inline constexpr Text kChronoFrame{" Chrono "};
inline constexpr Text kChronoStart{"Start"};
inline constexpr Text kChronoStop{"Stop"};
inline constexpr Text kChronoRunning{"En cours !"};
inline constexpr Text kSecondsSuffix{" s"};

// The day-step button and the menu.
inline constexpr Text kNextDay{" + 1 jour"};
inline constexpr Text kMenuQuit{"&Quitter"};
inline constexpr Text kMenuInterval{"Intervalle"};
inline constexpr Text kMenuRealTime{"Temps réel"};
inline constexpr Text kMenuDaySteps{"1 jour / pas"};
inline constexpr Text kMenuHelp{"?"};
inline constexpr Text kMenuAbout{"A propos !"};

// Why nothing can be observed.
inline constexpr Text kDayAndJupiterDown{
    "Il fait jour... Et en plus Jupiter est sous l\"horizon...     Observation Impossible !"};
inline constexpr Text kDaytime{"Il fait Jour... Observation Impossible !"};
inline constexpr Text kJupiterDown{"JUPITER est sous l\"horizon !"};
inline constexpr Text kBadWeather{"Il fait mauvais temps...      Observation Impossible !"};
// " + 1 jour" on the calendar's last day; French spacing: a narrow
// no-break space before "!".
inline constexpr Text kLastDay{
    "Le 31/12/9999 est le dernier jour du simulateur...      Pas de lendemain\u202f!"};

// The caption of the help shown inside the program.
inline constexpr Text kHelpWindowTitle{"Aide - Mesure de la masse de Jupiter (Simulateur)"};

// The help window's button that prints the help (Ctrl+P too).
inline constexpr Text kHelpPrint{"Imprimer…"};

// Lines separated by carriage returns; groups by an empty line.
inline constexpr Text kAbout{
    "Jupiter  (Simulateur)\r"
    "Mesure de la masse de Jupiter par l'observation de ses satellites\r"
    "\r"
    "Positions des satellites : théorie simplifiée des satellites galiléens\r"
    "Soleil et Jupiter : séries de perturbations à faible précision\r"
    "\r"
    "Réalisé par l'équipe du simulateur, pour les classes de sciences physiques"};

// Names the window passes on, never shown.
inline constexpr Text kHelpDocument{"jupiter.doc"};
// The maker's page, written without a scheme as the logo passes it.
inline constexpr Text kMakerPage{"www.example.org/simulateur-jupiter"};

// The caption each control of the window takes as the window opens, by the
// control's name (the layout's, and the menu's): a label's or a button's
// text, a group box's or a menu's title, a menu item's text ("&" before its
// accelerator's letter). Tracking's and the chronometer's buttons start
// with the design's caption; the View gives theirs from then on. The Qt
// window and the page both show these.
struct Caption {
    std::string_view control;
    Text text;
};

inline constexpr Caption kCaptions[] = {
    {"Label9", kSatelliteI},
    {"Label10", kSatelliteII},
    {"Label12", kSatelliteIII},
    {"Label13", kSatelliteIV},
    {"GroupBox3", kStripFrame},
    {"Label1", kStripJupiter},
    {"Label2", kStripI},
    {"Label3", kStripII},
    {"Label5", kStripIII},
    {"Label7", kStripIV},
    {"GroupBox1", kControllerFrame},
    {"Button1", kNorth},
    {"Button2", kSouth},
    {"Button3", kEast},
    {"Button4", kWest},
    {"Label11", kTracking},
    {"Button5", kTrackingOn},
    {"GroupBox2", kChronoFrame},
    {"Button6", kChronoStart},
    {"Button9", kNextDay},
    {"Quitter1", kMenuQuit},
    {"Interval", kMenuInterval},
    {"Tempsrel1", kMenuRealTime},
    {"N1jourpas1", kMenuDaySteps},
    {"N1", kMenuHelp},
    {"Apropos1", kMenuAbout},
};

// The words of a message box; none for MessageId::kNone.
constexpr Text MessageText(MessageId message) {
    switch (message) {
        case MessageId::kDayAndJupiterDown:
            return kDayAndJupiterDown;
        case MessageId::kDaytime:
            return kDaytime;
        case MessageId::kJupiterDown:
            return kJupiterDown;
        case MessageId::kBadWeather:
            return kBadWeather;
        case MessageId::kLastDay:
            return kLastDay;
        case MessageId::kAbout:
            return kAbout;
        case MessageId::kNone:
            break;
    }
    return Text("");
}

}  // namespace simulator::texts
