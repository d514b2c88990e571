// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's inputs, one list for every front-end: the Qt window connects
// its controls and timers through it, the page's module dispatches by it and
// the page's JavaScript names are generated from it. The names are the
// window's handlers'.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/simulator.h"

namespace simulator {

enum class Input {
    kFormCreate,
    kFormActivate,
    kTimer1Timer,
    kTimer2Timer,
    kTimer3Timer,
    kTimer4Timer,
    kTimer5Timer,
    kButton1Click,
    kButton2Click,
    kButton3Click,
    kButton4Click,
    kButton5Click,
    kButton6Click,
    kButton7Click,
    kButton8Click,
    kButton9Click,
    kTempsrel1Click,
    kN1jourpas1Click,
    kQuitter1Click,
    kN1Click,
    kApropos1Click,
    konquorbelclick,
    kBoxClosed,
};

struct InputRow {
    Input input;
    std::string_view name;  // the handler's name
    void (Simulator::*handler)();
};

// In the enumeration's order: kInputs[static_cast<size_t>(input)].input == input.
inline constexpr std::array<InputRow, 23> kInputs{{
    {Input::kFormCreate, "FormCreate", &Simulator::FormCreate},
    {Input::kFormActivate, "FormActivate", &Simulator::FormActivate},
    {Input::kTimer1Timer, "Timer1Timer", &Simulator::Timer1Timer},
    {Input::kTimer2Timer, "Timer2Timer", &Simulator::Timer2Timer},
    {Input::kTimer3Timer, "Timer3Timer", &Simulator::Timer3Timer},
    {Input::kTimer4Timer, "Timer4Timer", &Simulator::Timer4Timer},
    {Input::kTimer5Timer, "Timer5Timer", &Simulator::Timer5Timer},
    {Input::kButton1Click, "Button1Click", &Simulator::Button1Click},
    {Input::kButton2Click, "Button2Click", &Simulator::Button2Click},
    {Input::kButton3Click, "Button3Click", &Simulator::Button3Click},
    {Input::kButton4Click, "Button4Click", &Simulator::Button4Click},
    {Input::kButton5Click, "Button5Click", &Simulator::Button5Click},
    {Input::kButton6Click, "Button6Click", &Simulator::Button6Click},
    {Input::kButton7Click, "Button7Click", &Simulator::Button7Click},
    {Input::kButton8Click, "Button8Click", &Simulator::Button8Click},
    {Input::kButton9Click, "Button9Click", &Simulator::Button9Click},
    {Input::kTempsrel1Click, "Tempsrel1Click", &Simulator::Tempsrel1Click},
    {Input::kN1jourpas1Click, "N1jourpas1Click", &Simulator::N1jourpas1Click},
    {Input::kQuitter1Click, "Quitter1Click", &Simulator::Quitter1Click},
    {Input::kN1Click, "N1Click", &Simulator::N1Click},
    {Input::kApropos1Click, "Apropos1Click", &Simulator::Apropos1Click},
    {Input::konquorbelclick, "onquorbelclick", &Simulator::onquorbelclick},
    {Input::kBoxClosed, "BoxClosed", &Simulator::BoxClosed},
}};

constexpr bool InputsInEnumerationOrder() {
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        if (static_cast<std::size_t>(kInputs[i].input) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InputsInEnumerationOrder(), "kInputs must follow the enumeration's order");

// The timer whose tick each of Timer1 .. Timer5 is.
inline constexpr std::array<Input, kTimerCount> kTimerInputs{
    Input::kTimer1Timer, Input::kTimer2Timer, Input::kTimer3Timer,
    Input::kTimer4Timer, Input::kTimer5Timer,
};

inline void Dispatch(Simulator& machine, Input input) {
    (machine.*kInputs[static_cast<std::size_t>(input)].handler)();
}

// The window's control whose event an input is, by the control's name: a
// button's or the logo's click, a menu item's command, a timer's tick.
// Empty for the window's creation and activation, for Button8Click (which
// the menu item Tempsrel1 runs, as its own input) and for the box's closing.
constexpr std::string_view ControlOf(Input input) {
    switch (input) {
        case Input::kTimer1Timer:
            return "Timer1";
        case Input::kTimer2Timer:
            return "Timer2";
        case Input::kTimer3Timer:
            return "Timer3";
        case Input::kTimer4Timer:
            return "Timer4";
        case Input::kTimer5Timer:
            return "Timer5";
        case Input::kButton1Click:
            return "Button1";
        case Input::kButton2Click:
            return "Button2";
        case Input::kButton3Click:
            return "Button3";
        case Input::kButton4Click:
            return "Button4";
        case Input::kButton5Click:
            return "Button5";
        case Input::kButton6Click:
            return "Button6";
        case Input::kButton9Click:
            return "Button9";
        case Input::kTempsrel1Click:
            return "Tempsrel1";
        case Input::kN1jourpas1Click:
            return "N1jourpas1";
        case Input::kQuitter1Click:
            return "Quitter1";
        case Input::kN1Click:
            return "N1";
        case Input::kApropos1Click:
            return "Apropos1";
        case Input::konquorbelclick:
            return "Image2";
        case Input::kFormCreate:
        case Input::kFormActivate:
        case Input::kButton7Click:
        case Input::kButton8Click:
        case Input::kBoxClosed:
            break;
    }
    return {};
}

// The input of a number a front-end hands in; none for a number out of range.
inline std::optional<Input> InputOfIndex(long long index) {
    if (index < 0 || index >= static_cast<long long>(kInputs.size())) {
        return std::nullopt;
    }
    return kInputs[static_cast<std::size_t>(index)].input;
}

}  // namespace simulator
