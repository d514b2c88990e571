// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser page takes from the core, written at build time so that
// the page's script and style sheet repeat nothing by hand:
//   - a script of constants: the texts, the controls' captions by control
//     name, the machine's inputs by name in their order, the timers'
//     intervals, the message boxes' texts by identifier, the effects, the
//     chronometer's kinds, the client area's size, the controls' layout and
//     the slots of the View's record;
//   - a style sheet that places every control where the layout puts it.
//
//   jupiter-page-constants SCRIPT STYLE_SHEET
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/inputs.h"
#include "core/layout.h"
#include "core/simulator.h"
#include "core/texts.h"
#include "core/web_link.h"
#include "web/wasm/view_record.h"

namespace {

namespace layout = simulator::layout;
namespace t = simulator::texts;

// A JavaScript string literal of UTF-8 `text`.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else if (text.substr(i, 3) == "\u2028" || text.substr(i, 3) == "\u2029") {
            out += text.substr(i, 3) == "\u2028" ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The page's names of the texts it writes itself; the controls' captions
// go in kCaptions, the boxes' words in kBoxTexts.
constexpr std::pair<std::string_view, t::Text> kPageTexts[] = {
    {"applicationTitle", t::kApplicationTitle},
    {"informationCaption", t::kInformationCaption},
    {"ok", t::kOk},
    {"titlePrefix", t::kTitlePrefix},
    {"titleTimeGap", t::kTitleTimeGap},
    {"trackingOn", t::kTrackingOn},
    {"trackingOff", t::kTrackingOff},
    {"chronoStart", t::kChronoStart},
    {"chronoStop", t::kChronoStop},
    {"chronoRunning", t::kChronoRunning},
    {"secondsSuffix", t::kSecondsSuffix},
    {"helpWindowTitle", t::kHelpWindowTitle},
};

// `const NAME = [items...];` of `count` items written by `item(i)`.
template <typename Item>
std::string Array(std::string_view name, std::size_t count, Item item) {
    std::string out = "const " + std::string(name) + " = [";
    for (std::size_t i = 0; i < count; ++i) {
        out += (i ? ", " : "") + item(i);
    }
    return out + "];\n";
}

std::string Script() {
    std::string out = "// Made by jupiter-page-constants from the core.\n\"use strict\";\n";
    out += "const kTexts = {\n";
    for (const auto& [name, text] : kPageTexts) {
        out += "    " + std::string(name) + ": " + Quoted(text.view()) + ",\n";
    }
    out +=
        "    makerAddress: " + Quoted(simulator::WebLinkAddress(t::kMakerPage.view())) + ",\n};\n";
    out += "const kCaptions = {\n";
    for (const t::Caption& caption : t::kCaptions) {
        out += "    " + std::string(caption.control) + ": " + Quoted(caption.text.view()) + ",\n";
    }
    out += "};\n";
    out += Array("kInputs", simulator::kInputs.size(),
                 [](std::size_t i) { return Quoted(simulator::kInputs[i].name); });
    out += Array("kTimerIntervalsMs", simulator::kTimerIntervalMs.size(),
                 [](std::size_t i) { return std::to_string(simulator::kTimerIntervalMs[i]); });
    out += Array("kTimerInputs", simulator::kTimerInputs.size(), [](std::size_t i) {
        return Quoted(
            simulator::kInputs[static_cast<std::size_t>(simulator::kTimerInputs[i])].name);
    });
    // The box's words by message identifier; none for kNone.
    constexpr auto kLastMessage = static_cast<std::size_t>(simulator::MessageId::kAbout);
    out += Array("kBoxTexts", kLastMessage + 1, [](std::size_t i) {
        const auto message = static_cast<simulator::MessageId>(i);
        return message == simulator::MessageId::kNone ? std::string("null")
                                                      : Quoted(t::MessageText(message).view());
    });
    using simulator::Effect;
    out += "const kEffect = { openHelp: " + std::to_string(static_cast<int>(Effect::kOpenHelp)) +
           ", openMakerPage: " + std::to_string(static_cast<int>(Effect::kOpenMakerPage)) +
           ", quit: " + std::to_string(static_cast<int>(Effect::kQuit)) + " };\n";
    using Kind = simulator::ChronoText::Kind;
    out += "const kChronoKind = { empty: " + std::to_string(static_cast<int>(Kind::kEmpty)) +
           ", running: " + std::to_string(static_cast<int>(Kind::kRunning)) +
           ", elapsed: " + std::to_string(static_cast<int>(Kind::kElapsed)) + " };\n";
    out += "const kClient = { width: " + std::to_string(layout::kClientWidth) +
           ", height: " + std::to_string(layout::kClientHeight) + " };\n";
    out += "const kLayout = {\n";
    for (const layout::Control& c : layout::kControls) {
        const bool sized = c.kind != layout::Kind::kLabel;
        out +=
            "    " + std::string(c.name) + ": { parent: " + Quoted(c.parent) +
            ", left: " + std::to_string(c.left) + ", top: " + std::to_string(c.top) +
            (sized ? ", width: " + std::to_string(c.width) + ", height: " + std::to_string(c.height)
                   : "") +
            " },\n";
    }
    out += "};\n";
    out += Array("kStripMarks", std::size(layout::kStripMarks),
                 [](std::size_t i) { return Quoted(layout::kStripMarks[i]); });
    out += "const kSatelliteCount = " + std::to_string(simulator::kSatelliteCount) + ";\n";
    out += "const kViewSlot = {\n";
    for (const web::NamedSlot& slot : web::kNamedSlots) {
        out += "    " + std::string(slot.name) + ": " + std::to_string(slot.slot) + ",\n";
    }
    return out + "};\n";
}

// The page's elements where the layout puts them, in their parent's client
// area; a label takes its text's size. The field's shapes have no element:
// the field's picture draws them at the same places.
std::string StyleSheet() {
    const std::string width = std::to_string(layout::kClientWidth) + "px";
    const std::string height = std::to_string(layout::kClientHeight) + "px";
    std::string out = "/* Made by jupiter-page-constants from the window's layout. */\n";
    out += "#window { width: " + width + "; }\n";
    out += "#client, #field { width: " + width + "; height: " + height + "; }\n";
    for (const layout::Control& c : layout::kControls) {
        if (c.kind == layout::Kind::kCircle || c.kind == layout::Kind::kRectangle ||
            c.name == layout::kJupiterImage.name) {
            continue;
        }
        out += "#" + std::string(c.name) + " { left: " + std::to_string(c.left) +
               "px; top: " + std::to_string(c.top) + "px;";
        if (c.kind != layout::Kind::kLabel) {
            out += " width: " + std::to_string(c.width) +
                   "px; height: " + std::to_string(c.height) + "px;";
        }
        out += " }\n";
    }
    return out;
}

bool Write(const char* path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    file.close();
    if (!file) {
        std::fprintf(stderr, "jupiter-page-constants: cannot write %s\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jupiter-page-constants SCRIPT STYLE_SHEET\n");
        return 2;
    }
    return Write(argv[1], Script()) && Write(argv[2], StyleSheet()) ? 0 : 1;
}
