// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's standard texts in French when the system has Qt's translations.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include "app/translations.h"

namespace simulator {
namespace {

// Compares the entries of a line edit's context menu with and without Qt's French catalogue. Each
// call builds a new menu, because the texts are translated when the menu is created, and drops
// separators and the shortcut after the tab. Both tests share the one application object, so a
// translator installed by one must be gone before the other runs.
QStringList ContextMenuTexts() {
    QLineEdit edit(QStringLiteral("64.400 s"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().split(QLatin1Char('\t')).first();
        }
    }
    return texts;
}

TEST(TranslationsTest, ChronometerBoxMenuReadsInFrench) {
    // Loading into a temporary translator only probes for the catalogue; nothing is installed by
    // it.
    if (!QTranslator().load(QStringLiteral("qtbase_fr"), QtTranslationsFolder())) {
        GTEST_SKIP() << "Qt's French translations (qt6-translations-l10n) are not installed";
    }
    ASSERT_TRUE(InstallQtFrench(*QApplication::instance()));
    const QStringList texts = ContextMenuTexts();
    for (const QString& french : {QStringLiteral("Cop&ier"), QStringLiteral("Co&ller"),
                                  QString::fromUtf8("Tout sélectionner")}) {
        EXPECT_TRUE(texts.contains(french)) << texts.join(", ").toStdString();
    }
    EXPECT_FALSE(texts.contains(QStringLiteral("&Copy")));
    // The installed translators are children of the application. Left in place, they would break
    // the other test's check that there are none.
    for (QTranslator* translator : QApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

TEST(TranslationsTest, NoTranslationsLeavesQtsTextsAsTheyAre) {
    QTemporaryDir empty;
    const QStringList before = ContextMenuTexts();
    EXPECT_FALSE(InstallQtFrench(*QApplication::instance(), empty.path()));
    EXPECT_TRUE(QApplication::instance()->findChildren<QTranslator*>().isEmpty());
    EXPECT_EQ(ContextMenuTexts(), before);
}

}  // namespace
}  // namespace simulator
