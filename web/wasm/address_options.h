// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator page's address options, ?date=…&seed=…&zoom=…, read as the
// window's command line reads --date, --seed and --zoom, with the same
// French refusals.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/core/clock_instant.h"
#include "app/core/zoom.h"

namespace web {

struct AddressOptions {
    std::optional<simulator::CivilTime> date;  // none: the computer's clock
    std::uint32_t weather_seed = 0;
    int zoom = simulator::kDefaultZoom;
    std::string error;  // one French line when the address is refused
};

// `arguments` as a command line writes them: "--date", "2026-03-20T21:00",
// "--seed", "2", ... (the page turns each name=value of the address into an
// option and its value).
AddressOptions ParseAddressOptions(std::span<const std::string_view> arguments);

}  // namespace web
