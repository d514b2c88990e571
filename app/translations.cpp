// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace simulator {

// Finds Qt's translation folder and gives the application a French translator.
QString QtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstallQtFrench(QCoreApplication& application, const QString& folder) {
    auto* translator = new QTranslator(&application);
    // The translator is installed only after a successful load, since the second test is skipped
    // otherwise.
    if (!translator->load(QStringLiteral("qtbase_fr"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        // Without this, the failed translator would live on as the application's child.
        delete translator;
        return false;
    }
    return true;
}

}  // namespace simulator
