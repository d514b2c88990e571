// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start from its address: the input is the address's query. A
// refusal is one printable line that no direction control can show
// reversed; the help or the version is printed only when a parameter of
// that very name asks for it, so that no value ever becomes an option; a
// run has a zoom the window has.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_text.h"
#include "core/session_start.h"
#include "core/zoom.h"
#include "tests/fuzz/printable_line.h"

namespace {

constexpr std::size_t kMaxMessageBytes = 1024;

bool NamesParameter(const std::vector<simulator::AddressParameter>& parameters,
                    std::string_view name) {
    return std::any_of(parameters.begin(), parameters.end(),
                       [&](const simulator::AddressParameter& p) { return p.name == name; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view query(reinterpret_cast<const char*>(data), size);
    const std::vector<simulator::AddressParameter> parameters = simulator::ReadAddressQuery(query);
    const std::vector<std::string> arguments = simulator::AddressArguments(parameters);
    if (arguments.size() != parameters.size()) {
        std::abort();
    }
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const simulator::StartDecision start = simulator::ReadSessionStart(
        views, simulator::FrontEnd::kPage, {{2024, 3, 15, 21, 30, 5}, 0});
    switch (start.action) {
        case simulator::StartDecision::Action::kRefuse:
            if (!fuzzing::IsOnePrintableLine(start.text, kMaxMessageBytes) ||
                simulator::HoldsHiddenControl(start.text) ||
                start.status != simulator::kRefusedArgumentStatus) {
                std::abort();
            }
            break;
        case simulator::StartDecision::Action::kPrint:
            if (!NamesParameter(parameters, "help") && !NamesParameter(parameters, "version")) {
                std::abort();
            }
            break;
        case simulator::StartDecision::Action::kRun:
            if (start.front_end.zoom < simulator::kDefaultZoom ||
                start.front_end.zoom > simulator::kLargestZoom || start.front_end.prepare) {
                std::abort();
            }
            break;
    }
    return 0;
}
