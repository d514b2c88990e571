// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_description.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

#include "core/message_text.h"
#include "core/satellites.h"

namespace simulator {
namespace {

// Daylight is tested first, so by day the sentence depends on nothing else in the view. Satellites
// are named only once Jupiter itself is found visible.
std::string InTheField(const View& view) {
    if (view.field == FillColour::kBlue) {
        return "Il fait jour : le champ de la lunette est bleu et vide."_fr;
    }
    if (!view.jupiter.visible) {
        return "Jupiter n'est pas dans le champ de la lunette."_fr;
    }
    std::string shown;
    // The numerals follow the satellite table's order, not their places on screen; Strip is what
    // gives positions.
    for (std::size_t s = 0; s < kSatelliteCount; ++s) {
        if (view.squares[s].place.visible) {
            shown += (shown.empty() ? "" : ", ") + std::string(kSatelliteNames[s].numeral);
        }
    }
    std::string text = "Jupiter est dans le champ de la lunette"_fr;
    // The + binds tighter than ?:, so the final "." belongs to the second branch alone and the
    // first carries its own.
    text +=
        shown.empty() ? ", sans satellite visible."_fr : ", avec les satellites "_fr + shown + ".";
    return text;
}

// One mark of the strip: its side of "J" and its distance, in radii.
std::string StripMark(std::size_t satellite, int left) {
    std::string text(kSatelliteNames[satellite].numeral);
    // Integer division drops the part radius: at 7 pixels per radius, a mark 20 pixels to the left
    // reads "à gauche, à 2 rayons", and one 6 pixels away reads 0.
    const int radii = std::abs(kStripJupiterColumn - left) / kPixelsPerJupiterRadius;
    if (left == kStripJupiterColumn) {
        return text + " sur Jupiter";
    }
    text += left < kStripJupiterColumn ? " à gauche, à " : " à droite, à ";
    return text + std::to_string(radii) + (radii == 1 ? " rayon" : " rayons");
}

std::string Strip(const View& view) {
    std::array<std::size_t, kSatelliteCount> order{};
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices rather than columns keeps each mark tied to its numeral; being stable, the
    // sort leaves marks on the same column in table order.
    std::stable_sort(order.begin(), order.end(), [&view](std::size_t a, std::size_t b) {
        return view.strip_marks[a] < view.strip_marks[b];
    });
    std::string text = "Position des satellites, de gauche à droite : "_fr;
    for (std::size_t i = 0; i < order.size(); ++i) {
        text += (i ? " ; "_fr : "") + StripMark(order[i], view.strip_marks[order[i]]);
    }
    return text + " de Jupiter.";
}

}  // namespace

// The strip is described even by day or with Jupiter out of the field, since Strip reads only
// strip_marks.
std::string DescribeField(const View& view) {
    return InTheField(view) + " " + Strip(view);
}

// Button5's name gives the present state, Button6's the action a press would take, so both must be
// asked for again when the view changes.
std::vector<ControlName> AccessibleNames(const View& view) {
    return {
        {"Button1", "Déplacer la lunette vers le nord"},
        {"Button2", "Déplacer la lunette vers le sud"},
        {"Button3", "Déplacer la lunette vers l'est"},
        {"Button4", "Déplacer la lunette vers l'ouest"},
        {"Button5",
         view.tracking == TrackingCaption::kOn ? "Suivi : en marche"_fr : "Suivi : arrêté"_fr},
        {"Button6", view.chrono_button == ChronoCaption::kStop ? "Chronomètre : arrêter"_fr
                                                               : "Chronomètre : démarrer"_fr},
        {"Button9", "Nuit suivante : + 1 jour"_fr},
        {"N1", "Aide"},
        {"Image2", "Site du simulateur, dans un nouvel onglet"},
    };
}

}  // namespace simulator
