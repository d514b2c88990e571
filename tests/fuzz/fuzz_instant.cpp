// SPDX-License-Identifier: GPL-3.0-or-later
// The clock instants of jupiter-ephem's --from: an accepted text is a real
// instant of years 1 to 9999 that its own date and time texts give back and
// that its count of seconds keeps; a refused one gets one printable line,
// as does any text quoted in a message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/clock_instant.h"
#include "core/message_text.h"
#include "tests/fuzz/printable_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace simulator;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto instant = ParseInstant(text, error);
    if (instant) {
        if (!CheckCivilTime(*instant).empty() || FromSeconds(ToSeconds(*instant)) != *instant) {
            std::abort();
        }
        std::string again_error;
        const auto again =
            ParseInstant(FormatDate(*instant) + " " + FormatClock(*instant), again_error);
        if (!again || *again != *instant) {
            std::abort();
        }
    } else if (!fuzzing::IsOnePrintableLine(error, 1024)) {
        std::abort();
    }
    const std::string quoted = QuoteForMessage(text);
    if (!text.empty() && !fuzzing::IsOnePrintableLine(quoted, 60 * 4 + 3)) {
        std::abort();
    }
    return 0;
}
