// SPDX-License-Identifier: GPL-3.0-or-later
// The start of a session of the simulator, for every front-end: from the
// arguments (the desktop's command line, or the page's address turned into
// arguments) and the clock's reading, what to do: print the help or the
// version, refuse with one French line and a status, or run the machine
// with its seed, its start instant and its mode, and the front-end with its
// zoom, full screen and session form. An option a front-end cannot honour
// is refused with its own line, and the refusals speak of what the user
// wrote: the command line's options, or the address's parameters.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/simulator.h"
#include "core/zoom.h"

namespace simulator {

// Who starts the session, which decides what can be honoured and how the
// refusals are worded.
enum class FrontEnd {
    kDesktop,  // the window, from its command line
    kPage,     // the browser page, from its address
};

// What the machine is given at its start (Simulator::Start).
struct SessionStart {
    // The instant the front-end's clock reads when the machine starts: the
    // chosen one (--date), or the clock's reading the start was decided at.
    ClockReading instant;
    // --date: the clock starts at `instant` and runs on at the real rate;
    // otherwise it is the computer's own clock.
    bool instant_chosen = false;
    std::uint32_t weather_seed = 0;
    // "1 jour / pas" chosen at the start instant itself (--day-steps).
    bool day_steps = false;

    friend bool operator==(const SessionStart&, const SessionStart&) = default;
};

// What the front-end itself does.
struct FrontEndStart {
    // Screen pixels per design pixel of the window.
    int zoom = kDefaultZoom;
    // Alone on the screen at the largest zoom that fits.
    bool full_screen = false;
    // The session form first, filled in from the other options (desktop).
    bool prepare = false;

    friend bool operator==(const FrontEndStart&, const FrontEndStart&) = default;
};

struct StartDecision {
    enum class Action {
        kRun,    // start the machine with `session`, the front-end with `front_end`
        kPrint,  // show `text` (the help or the version), status 0
        // Show `text`, one French line (the desktop writes it on standard
        // error after "jupiter : "), and end with `status`.
        kRefuse,
    };
    Action action = Action::kRun;
    std::string text;
    int status = 0;
    SessionStart session;
    FrontEndStart front_end;
};

// The exit status of a refused argument.
inline constexpr int kRefusedArgumentStatus = 2;

// `arguments` without the program's name, read from left to right; --help
// and --version act where they stand, everything before them must be
// valid. `now` is the clock's reading, the start instant without --date.
StartDecision ReadSessionStart(std::span<const std::string_view> arguments, FrontEnd front_end,
                               const ClockReading& now);

// One parameter of an address's query, decoded.
struct AddressParameter {
    std::string name;
    std::string value;

    friend bool operator==(const AddressParameter&, const AddressParameter&) = default;
};

// The parameters of `query` ("?date=2026-03-20T21:00&day-steps", the "?"
// optional), as a browser decodes them: split at "&", the name up to the
// first "=", "+" a space, "%XX" the byte XX. Bytes are kept as they are, so
// that a value holding a NUL stays one value.
std::vector<AddressParameter> ReadAddressQuery(std::string_view query);

// The parameters as the command line's arguments: "--name=value", or
// "--name" for a parameter without a value. Each parameter is one argument,
// so that no value can become an option of its own.
std::vector<std::string> AddressArguments(std::span<const AddressParameter> parameters);

}  // namespace simulator
