// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/web_link.h"

#include <algorithm>
#include <cstddef>

namespace simulator {
namespace {

constexpr std::size_t kLongestAddress = 255;  // UTF-16 units

bool HasScheme(std::string_view address) {
    std::string lower(address);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower.find("http://") != std::string::npos ||
           lower.find("https://") != std::string::npos;
}

// The bytes of the first `units` UTF-16 units of `text`: a character of
// four UTF-8 bytes takes two units, any other one.
std::size_t PrefixBytes(std::string_view text, std::size_t units) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::size_t width = length == 4 ? 2 : 1;
        if (width > units) {
            break;
        }
        units -= width;
        at = std::min(text.size(), at + length);
    }
    return at;
}

}  // namespace

std::string WebLinkAddress(std::string_view address) {
    const std::string full =
        HasScheme(address) ? std::string(address) : "http://" + std::string(address);
    return full.substr(0, PrefixBytes(full, kLongestAddress));
}

}  // namespace simulator
