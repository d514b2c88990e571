// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts: the core's table (core/texts.h), shown through Qt's
// translator under the context "simulator", so that a translation can be
// installed without touching the layout or the rules; with none installed,
// the window shows the French source.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <type_traits>

#include "core/texts.h"

inline QString ShowText(std::type_identity<QString>, const char* utf8) {
    return QCoreApplication::translate("simulator", utf8);
}
