// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in French (the standard context menus and buttons), so that
// nothing in the window reads in another language.
#pragma once

#include <QString>

class QCoreApplication;

namespace simulator {

// The folder of Qt's translations on this system.
QString QtTranslationsFolder();

// Installs Qt's French translation "qtbase_fr" from `folder` into the
// application. Returns false, and changes nothing, when the folder has none
// (the desktop's translations package is not installed): Qt's texts then stay
// in English and everything else works as before.
bool InstallQtFrench(QCoreApplication& application, const QString& folder = QtTranslationsFolder());

}  // namespace simulator
