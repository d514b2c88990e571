// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom the window tests of zoom_test.cpp run at.
#pragma once

namespace simulator::testing_support {

int ZoomUnderTest();

}  // namespace simulator::testing_support
