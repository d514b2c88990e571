// SPDX-License-Identifier: GPL-3.0-or-later
// The window in words, for a screen reader: what a sighted pupil sees in the
// telescope's field and in the satellites' strip, and what each control does
// with its state. Every front-end speaks these texts; none writes its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/simulator.h"

namespace simulator {

// The field and the strip as `view` shows them: daytime's empty blue field,
// or whether Jupiter is in the field and which satellites are beside it;
// then the strip's marks in their order on screen, from left to right, each
// with its side of Jupiter's mark and its distance in Jupiter's radii (7
// pixels each, the strip's scale).
std::string DescribeField(const View& view);

// A control's accessible name: what it does and, where it has one, its
// state ("Suivi : arrêté"), by the window's control name ("Button5").
struct ControlName {
    std::string_view control;
    std::string name;

    friend bool operator==(const ControlName&, const ControlName&) = default;
};
std::vector<ControlName> AccessibleNames(const View& view);

}  // namespace simulator
