// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/wasm/address_options.h"

#include "app/core/weather.h"
#include "app/core/window_options.h"

namespace web {
namespace {

// The first day of the Gregorian calendar, which the simulator's clock
// counts in.
constexpr simulator::CivilTime kFirstGregorianDay{1582, 10, 15, 0, 0, 0};

// Starts from fresh options, so a refusal carries the message and defaults, never the values read
// before the error.
AddressOptions Refusal(std::string message) {
    AddressOptions options;
    options.error = std::move(message);
    return options;
}

// The names come from the window's table, while ParseAddressOptions compares literals: an option
// added to the table also needs its branch there, or it is listed as recognised and still refused.
std::string KnownOptions() {
    std::string names;
    for (const simulator::WindowOption& option : simulator::kWindowOptions) {
        names += (names.empty() ? "--" : ", --") + std::string(option.name);
    }
    return names;
}

}  // namespace

// Reads the arguments two by two and stops at the first refusal. A value is taken as it comes,
// even if it looks like an option; an option given twice keeps its last value, and no arguments
// give the defaults.
AddressOptions ParseAddressOptions(std::span<const std::string_view> arguments) {
    AddressOptions options;
    std::string error;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string_view option = arguments[i];
        // Checked before arguments[i + 1] is read, which would lie past the end of the span. It
        // also comes before the name is looked at, so an unknown option left without a value gets
        // this message.
        if (i + 1 >= arguments.size()) {
            return Refusal("l'option " + std::string(option) + " attend une valeur");
        }
        const std::string_view value = arguments[i + 1];
        if (option == "--date") {
            options.date = simulator::ParseInstant(value, error);
            if (!options.date) {
                return Refusal("--date : " + error);
            }
            // The bound itself is accepted: midnight on 15 October 1582 passes, one second earlier
            // does not.
            if (simulator::ToSeconds(*options.date) < simulator::ToSeconds(kFirstGregorianDay)) {
                return Refusal("--date : " + simulator::GuillemetQuoted(value) +
                               " précède le 15 octobre 1582 ; l'horloge du simulateur suit le "
                               "calendrier grégorien, attendu un instant du 1582-10-15 au "
                               "9999-12-31");
            }
        } else if (option == "--seed") {
            // An empty result means refusal, and `error` then holds the reason; a seed of 0 is
            // still a result.
            const std::optional<std::uint32_t> seed = simulator::ParseWeatherSeed(value, error);
            if (!seed) {
                return Refusal("--seed : " + error);
            }
            options.weather_seed = *seed;
        } else if (option == "--zoom") {
            // ParseZoom gives no reason of its own, so ZoomRefusal makes the message from the same
            // value.
            const std::optional<int> zoom = simulator::ParseZoom(value);
            if (!zoom) {
                return Refusal("--zoom : " + simulator::ZoomRefusal(value));
            }
            options.zoom = *zoom;
        } else {
            return Refusal("option inconnue " + simulator::GuillemetQuoted(option) +
                           " ; options reconnues : " + KnownOptions());
        }
    }
    return options;
}

}  // namespace web
