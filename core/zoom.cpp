// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/zoom.h"

#include <algorithm>
#include <charconv>

#include "core/message_text.h"

namespace simulator {

// Reads a zoom typed as text, words the refusal of a bad one, and works out the zoom that fills a
// screen; the functions share only the limits set in the header and keep no state.
std::optional<int> ParseZoom(std::string_view text) {
    // std::from_chars would accept a minus sign, so the first character must be a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    int zoom = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, zoom);
    if (error != std::errc() || stop != end || zoom < kDefaultZoom || zoom > kLargestZoom) {
        return std::nullopt;
    }
    return zoom;
}

double FullScreenZoom(int screen_width, int screen_height, int window_width, int window_height) {
    // Integer division rounds down: a 572 × 425 window on 1920 × 1080 gives min(3, 2) = 2.
    const int whole = std::min(screen_width / window_width, screen_height / window_height);
    if (whole >= kSmallestWholeFullScreenZoom) {
        return whole;
    }
    return std::min(static_cast<double>(screen_width) / window_width,
                    static_cast<double>(screen_height) / window_height);
}

std::string ZoomRefusal(std::string_view text, std::string_view example) {
    return GuillemetQuoted(text) + " n'est pas un zoom ; attendu un entier de "_fr +
           std::to_string(kDefaultZoom) + " à " + std::to_string(kLargestZoom) + ", par exemple " +
           std::string(example);
}

}  // namespace simulator
