// SPDX-License-Identifier: GPL-3.0-or-later
// The address the logo opens, for every front-end.
#pragma once

#include <string>
#include <string_view>

namespace simulator {

// `address` (UTF-8) with "http://" in front unless it already holds
// "http://" or "https://" anywhere, in any case; cut to its first 255
// UTF-16 units, never inside a character.
std::string WebLinkAddress(std::string_view address);

}  // namespace simulator
