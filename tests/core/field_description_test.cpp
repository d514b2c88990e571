// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_description.h"

#include <gtest/gtest.h>

#include <string>

#include "core/message_text.h"

namespace simulator {
namespace {

using french_literals::operator""_fr;

// Checks the French description that DescribeField builds from a View and the control names that
// AccessibleNames gives, on Views filled in by hand with no machine running. Night supplies a
// black field with the chosen bodies visible, and a test then sets the members it is about. The
// description is compared in two parts: its start tells what the field shows, its end reads the
// strip.
View Night(bool jupiter, std::array<bool, 4> squares) {
    View view;
    view.field = FillColour::kBlack;
    view.jupiter.visible = jupiter;
    for (std::size_t s = 0; s < squares.size(); ++s) {
        view.squares[s].place.visible = squares[s];
    }
    return view;
}

TEST(FieldDescription, SaysWhatTheFieldShows) {
    // All five bodies are visible here, yet the blue field must still read as empty: the colour is
    // judged before the visible flags.
    View day = Night(true, {true, true, true, true});
    day.field = FillColour::kBlue;
    const struct {
        View view;
        std::string starts;
    } cases[] = {
        {day, "Il fait jour : le champ de la lunette est bleu et vide."_fr},
        {Night(false, {true, false, false, false}),
         "Jupiter n'est pas dans le champ de la lunette."_fr},
        {Night(true, {false, false, false, false}),
         "Jupiter est dans le champ de la lunette, sans satellite visible."_fr},
        {Night(true, {true, false, true, false}),
         "Jupiter est dans le champ de la lunette, avec les satellites I, III."_fr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescribeField(c.view).substr(0, c.starts.size()), c.starts);
    }
}

// The strip's marks stand 7 pixels per radius from "J" (left 242), in the
// strip's order on screen: the View's order I..IV is not the screen's.
TEST(FieldDescription, ReadsTheStripFromLeftToRight) {
    // In the first case (277 - 242) / 7 = 5 radii to the right, 235 gives 1 to the left, 242 is
    // Jupiter itself and 158 gives 12 to the left, so the order read is IV, II, III, I. Only the
    // last body, if off Jupiter, carries "de Jupiter".
    const struct {
        std::array<int, 4> marks;
        std::string strip;
    } cases[] = {
        {{277, 235, 242, 158},
         "IV à gauche, à 12 rayons ; II à gauche, à 1 rayon ; III sur Jupiter ; I à droite, à 5 "
         "rayons de Jupiter."},
        // Two marks in one place: the lower numeral first, as the View lists them.
        {{228, 228, 256, 263},
         "I à gauche, à 2 rayons ; II à gauche, à 2 rayons ; III à droite, à 2 rayons ; IV à "
         "droite, à 3 rayons de "
         "Jupiter."},
    };
    for (const auto& c : cases) {
        View view = Night(false, {false, false, false, false});
        view.strip_marks = c.marks;
        const std::string text = DescribeField(view);
        const std::string strip =
            "Position des satellites, de gauche à droite : "_fr + FrenchTypography(c.strip);
        EXPECT_EQ(text.substr(text.size() - strip.size()), strip);
    }
}

TEST(FieldDescription, NamesTheControlsWithTheirState) {
    View view;
    // The View is captured by reference, so each call sees the captions as last set. An absent
    // control yields "(none)", which shows up in the failure message.
    const auto name = [&view](std::string_view control) {
        for (const ControlName& c : AccessibleNames(view)) {
            if (c.control == control) {
                return c.name;
            }
        }
        return std::string("(none)");
    };
    view.tracking = TrackingCaption::kOff;
    view.chrono_button = ChronoCaption::kStart;
    EXPECT_EQ(name("Button5"), "Suivi : arrêté"_fr);
    EXPECT_EQ(name("Button6"), "Chronomètre : démarrer"_fr);
    view.tracking = TrackingCaption::kOn;
    view.chrono_button = ChronoCaption::kStop;
    EXPECT_EQ(name("Button5"), "Suivi : en marche"_fr);
    EXPECT_EQ(name("Button6"), "Chronomètre : arrêter"_fr);
    EXPECT_EQ(name("Button1"), "Déplacer la lunette vers le nord");
    EXPECT_EQ(name("Button4"), "Déplacer la lunette vers l'ouest");
}

}  // namespace
}  // namespace simulator
