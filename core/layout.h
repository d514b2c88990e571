// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout, the one description every front-end places its
// controls by: the Qt window sets each widget's geometry from it, the field's
// picture draws its shapes at it, and the page's style sheet is generated
// from it. Moving a control here moves it everywhere.
#pragma once

#include <string_view>

namespace simulator::layout {

// The window's client area, pixels.
inline constexpr int kClientWidth = 572;
inline constexpr int kClientHeight = 407;

enum class Kind {
    kCircle,     // a circle shape: the largest circle centred in its bounds
    kRectangle,  // a rectangle shape
    kPicture,
    kLabel,  // sized by its text: the table gives no width or height
    kGroupBox,
    kButton,
    kEdit,
};

// Left, top, width, height in the client area of `parent`: the window
// (kWindow) or a group box.
struct Control {
    std::string_view name;
    Kind kind;
    std::string_view parent;
    int left;
    int top;
    int width;
    int height;
};

inline constexpr std::string_view kWindow = "Form1";

// Bottom to top, as the window stacks them; each group box before what it
// holds. The satellites' squares and Jupiter's picture stand where the
// design puts them before the machine first places them.
inline constexpr Control kControls[] = {
    {"Shape1", Kind::kCircle, kWindow, 112, 24, 409, 337},
    {"Shape3", Kind::kRectangle, kWindow, 500, 170, 5, 5},
    {"Shape4", Kind::kRectangle, kWindow, 500, 170, 5, 5},
    {"Shape5", Kind::kRectangle, kWindow, 500, 170, 5, 5},
    {"Shape6", Kind::kRectangle, kWindow, 500, 170, 5, 5},
    {"Shape7", Kind::kRectangle, kWindow, 315, 24, 3, 337},
    {"Shape8", Kind::kRectangle, kWindow, 148, 190, 337, 3},
    {"Image1", Kind::kPicture, kWindow, 500, 165, 15, 15},
    {"Label9", Kind::kLabel, kWindow, 120, 304, 0, 0},
    {"Label10", Kind::kLabel, kWindow, 120, 328, 0, 0},
    {"Label12", Kind::kLabel, kWindow, 470, 304, 0, 0},
    {"Label13", Kind::kLabel, kWindow, 470, 328, 0, 0},
    {"Image2", Kind::kPicture, kWindow, 519, 2, 45, 45},
    {"GroupBox3", Kind::kGroupBox, kWindow, 72, 368, 490, 33},
    {"Label1", Kind::kLabel, "GroupBox3", 242, 14, 0, 0},
    {"Label2", Kind::kLabel, "GroupBox3", 432, 14, 0, 0},
    {"Label3", Kind::kLabel, "GroupBox3", 440, 14, 0, 0},
    {"Label5", Kind::kLabel, "GroupBox3", 456, 14, 0, 0},
    {"Label7", Kind::kLabel, "GroupBox3", 472, 14, 0, 0},
    {"GroupBox1", Kind::kGroupBox, kWindow, 16, 48, 89, 153},
    {"Button1", Kind::kButton, "GroupBox1", 36, 24, 17, 17},
    {"Button2", Kind::kButton, "GroupBox1", 36, 80, 17, 17},
    {"Button3", Kind::kButton, "GroupBox1", 8, 52, 17, 17},
    {"Button4", Kind::kButton, "GroupBox1", 64, 52, 17, 17},
    {"Label11", Kind::kLabel, "GroupBox1", 33, 112, 0, 0},
    {"Button5", Kind::kButton, "GroupBox1", 24, 128, 41, 17},
    {"GroupBox2", Kind::kGroupBox, kWindow, 16, 216, 89, 81},
    {"Edit1", Kind::kEdit, "GroupBox2", 14, 24, 60, 21},
    {"Button6", Kind::kButton, "GroupBox2", 24, 56, 41, 17},
    {"Button9", Kind::kButton, kWindow, 512, 176, 49, 25},
};

// The control of that name, or none.
constexpr const Control* FindControl(std::string_view name) {
    for (const Control& control : kControls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

// The control of that name, for names the code itself gives: naming one
// the table lacks does not compile.
consteval const Control& ControlNamed(std::string_view name) {
    return *FindControl(name);
}

inline constexpr const Control& kField = ControlNamed("Shape1");
inline constexpr const Control& kCrossHairVertical = ControlNamed("Shape7");
inline constexpr const Control& kCrossHairHorizontal = ControlNamed("Shape8");
inline constexpr const Control& kSquare = ControlNamed("Shape3");  // Shape3 .. Shape6
inline constexpr const Control& kJupiterImage = ControlNamed("Image1");

// The strip's marks of satellites I .. IV, which the rules move along it.
inline constexpr std::string_view kStripMarks[] = {"Label2", "Label3", "Label5", "Label7"};

}  // namespace simulator::layout
