// SPDX-License-Identifier: GPL-3.0-or-later
// The window's zoom for a classroom projector: how many screen pixels stand
// for one pixel of the window's fixed design.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace simulator {

// One screen pixel per design pixel, on every screen: the window is never
// scaled to the screen's resolution or to the desktop's scale.
inline constexpr int kDefaultZoom = 1;
// Beyond 4 the window (2288 × 1700 pixels and more) exceeds the largest
// common screens.
inline constexpr int kLargestZoom = 4;

// The smallest whole zoom that full screen keeps whole: below it, a
// fractional zoom fills more of the screen than a zoom of 1.
inline constexpr int kSmallestWholeFullScreenZoom = 2;

// Screen pixels per design pixel for a window of `window_width` ×
// `window_height` design pixels alone on a screen of `screen_width` ×
// `screen_height` pixels: the largest whole zoom from
// kSmallestWholeFullScreenZoom up at which the window fits, every design
// pixel an exact block; where none fits, the largest fractional zoom at
// which it does, so that all of the window is seen.
double FullScreenZoom(int screen_width, int screen_height, int window_width, int window_height);

// Full screen has no title bar, where the pupils read the night's date and
// time: the title is written on the screen's top margin instead, at least
// this many screen pixels high, a share of the screen's height (32 on 768
// lines, 45 on 1080). The window's zoom is the one at which it fits the rest:
// FullScreenZoom(width, height - FullScreenTitleBand(height), ...).
inline constexpr int kScreenLinesPerTitleBand = 24;
constexpr int FullScreenTitleBand(int screen_height) {
    return screen_height / kScreenLinesPerTitleBand;
}
// The title's text, as a share of the band's height.
inline constexpr double kTitleTextShareOfBand = 0.6;

// The zoom written as a whole number from 1 to kLargestZoom, in plain
// decimal digits ("2"); nothing for any other text (empty, signs, blanks,
// decimals, out of range).
std::optional<int> ParseZoom(std::string_view text);

// The French sentence that refuses `text` as a zoom and says what is
// expected, for a one-line message after the option's name; `example` is a
// good zoom as the user writes it ("--zoom 2").
std::string ZoomRefusal(std::string_view text, std::string_view example);

}  // namespace simulator
