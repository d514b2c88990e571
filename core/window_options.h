// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator window's command line, as data: one row per option, which
// the session's start (core/session_start.h), the program's French --help
// and the manual page are all built from.
//
//   jupiter [--date INSTANT] [--seed N] [--day-steps] [--zoom N] [--full-screen] [--prepare]
//           [--help] [--version]
#pragma once

#include <array>
#include <string>

#include "core/command_line.h"

namespace simulator {

// The numbers run from 0 for the date to 7 for the version, in the same order as the rows of
// kWindowOptions. The enum is unscoped and based on int, so an id converts to a plain int without
// a cast. A new option needs both an id here and a row in the table, and the two lists are kept in
// step by hand.
enum WindowOptionId : int {
    // The earliest date, 1582-10-15, is the first day of the Gregorian calendar; the latest,
    // 9999-12-31, is the day that kLastDay in core/texts.h names as the simulator's last.
    kWindowOptionDate,
    // The range in the row is the one ParseWeatherSeed accepts, all of 32 bits, and the default of
    // 0 is also the initial seed of WeatherRandom.
    kWindowOptionSeed,
    // Takes no value. The starting night is night 0 of DayStepNights, which uses no draw, so the
    // seed first matters at the first click on " + 1 jour".
    kWindowOptionDaySteps,
    // A whole factor turns each pixel into an exact square: at 4, the window of 572 × 407 pixels
    // takes 2288 × 1628.
    kWindowOptionZoom,
    // Zoom 2 needs 1144 × 814 pixels. A screen of 1024 × 768 is too small both ways, and one of
    // 1280 × 800 is too low by 14 pixels, hence the fractional zooms: about 1.79 on the first,
    // limited by its width, and 1.97 on the second, limited by its height.
    kWindowOptionFullScreen,
    // Combines with the other options, whose values fill in the form instead of being typed there
    // again.
    kWindowOptionPrepare,
    // The text asked for here is the one WindowHelpText gives, which lists this table's own rows.
    kWindowOptionHelp,
    kWindowOptionVersion,
};

// std::to_array takes the length from the rows, so adding one needs no count to be changed. Each
// row starts with its id and the option as typed, then the name of its value in French and in
// English; that pair is empty for an option that takes no value, such as "--day-steps". The last
// pair is the description, French first. Limits and defaults quoted in a description are plain
// text: when a rule changes in the code that applies it, both languages have to be edited here as
// well.
inline constexpr auto kWindowOptions = std::to_array<OptionRow>({
    {kWindowOptionDate,
     "--date",
     {"INSTANT", "INSTANT"},
     "",
     false,
     {"instant de départ du simulateur : AAAA-MM-JJ, AAAA-MM-JJ HH:MM ou AAAA-MM-JJ HH:MM:SS, "
      "entre guillemets quand il porte l'heure (la date seule vaut 00:00:00), du 1582-10-15 au "
      "9999-12-31. L'horloge du simulateur part de cet instant et avance au rythme réel ; "
      "comme l'horloge de l'ordinateur, elle est prise telle quelle comme temps universel. "
      "Par défaut : l'horloge de l'ordinateur.",
      "start instant of the simulator: YYYY-MM-DD, YYYY-MM-DD HH:MM or YYYY-MM-DD HH:MM:SS, "
      "quoted when it carries the time (the date alone means 00:00:00), from 1582-10-15 to "
      "9999-12-31. The simulator's clock starts at that instant and runs on at the real rate; "
      "like the computer's clock, it is taken as Universal Time as it is. Default: the "
      "computer's clock."}},
    {kWindowOptionSeed,
     "--seed",
     {"N", "N"},
     "",
     false,
     {"graine de la météo du mode « 1 jour / pas », un entier de 0 à 4294967295 (par défaut 0). "
      "Une graine par groupe d'élèves donne à chacun ses nuits de mauvais temps ; "
      "jupiter-ephem --seed N --step 1d en donne le corrigé.",
      "seed of the weather of the \"1 jour / pas\" mode, an integer from 0 to 4294967295 "
      "(default 0). One seed per group of pupils gives each its own bad-weather nights; "
      "jupiter-ephem --seed N --step 1d gives their answer key."}},
    {kWindowOptionDaySteps,
     "--day-steps",
     {"", ""},
     "",
     false,
     {"démarre en mode « 1 jour / pas », à l'instant de départ même, comme si on choisissait "
      "ce mode à cet instant : la première nuit est celle de l'instant de --date, et "
      "jupiter-ephem --from INSTANT --seed N en donne le corrigé au pixel près.",
      "starts in the \"1 jour / pas\" mode, at the start instant itself, as if that mode were "
      "chosen at that instant: the first night is that of the --date instant, and jupiter-ephem "
      "--from INSTANT --seed N gives its answer key to the pixel."}},
    {kWindowOptionZoom,
     "--zoom",
     {"N", "N"},
     "",
     false,
     {"agrandit la fenêtre N fois, pour un vidéoprojecteur : un entier de 1 à 4 (par défaut 1). "
      "Chaque pixel du champ, des images et des satellites devient un carré de N × N pixels de "
      "l'écran, et les textes prennent une police vectorielle à leur taille. Sans cette option, "
      "la fenêtre garde ses 572 × 407 pixels sur tout écran, quelles que soient sa résolution et "
      "l'échelle du bureau.",
      "enlarges the window N times, for a classroom projector: an integer from 1 to 4 (default "
      "1). Every pixel of the field, the pictures and the satellites becomes a square of N × N "
      "screen pixels, and the texts take a scalable face of their size. Without this option the "
      "window keeps its 572 × 407 pixels on every screen, whatever its resolution and the "
      "desktop's scale."}},
    {kWindowOptionFullScreen,
     "--full-screen",
     {"", ""},
     "",
     false,
     {"montre la fenêtre seule sur l'écran, pour un vidéoprojecteur : au plus grand zoom qui "
      "tient, centrée sur un fond noir. Un zoom entier à partir de 2 garde chaque pixel en carré "
      "exact ; là où aucun ne tient (1024 × 768, 1280 × 800), le plus grand zoom fractionnaire "
      "qui tient, sans lissage. F11 dans la fenêtre fait de même, Échap ou F11 la rend.",
      "shows the window alone on the screen, for a classroom projector: at the largest zoom "
      "that fits, centred on a black background. A whole zoom from 2 up keeps every pixel an "
      "exact square; where none fits (1024 × 768, 1280 × 800), the largest fractional zoom that "
      "fits, without smoothing. F11 in the window does the same, Escape or F11 gives the window "
      "back."}},
    {kWindowOptionPrepare,
     "--prepare",
     {"", ""},
     "",
     false,
     {"ouvre d'abord le formulaire « Préparer une séance » (instant de départ, graine, départ "
      "en mode « 1 jour / pas », zoom ou plein écran), déjà rempli des autres options, puis "
      "démarre le simulateur avec les choix faits. C'est l'action du même nom du menu des "
      "applications.",
      "first opens the form \"Préparer une séance\" (start instant, seed, start in the \"1 "
      "jour / pas\" mode, zoom or full screen), filled in from the other options, then starts "
      "the simulator with the choices made. It is the action of that name in the applications "
      "menu."}},
    {kWindowOptionHelp, "--help", {"", ""}, "", false, {"affiche cette aide.", "shows this help."}},
    {kWindowOptionVersion,
     "--version",
     {"", ""},
     "",
     false,
     {"affiche la version.", "shows the version."}},
});

// The window's help and manual page.
const ProgramHelp& WindowHelp();

// The text of `jupiter --help`, in French.
std::string WindowHelpText();

}  // namespace simulator
