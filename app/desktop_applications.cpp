// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop_applications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <map>

namespace simulator {
namespace {

// One group of a freedesktop.org list: type -> desktop entry ids.
using Associations = std::map<QString, QStringList>;

// The groups of the list at `path` that are named in `groups`.
std::map<QString, Associations> ReadList(const QString& path, const QStringList& groups) {
    std::map<QString, Associations> read;
    QFile file(path);
    // A list that cannot be opened, as when it does not exist, counts as an empty one.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return read;
    }
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Keeps entries of the wanted groups only; `equals <= 0` drops lines without "=" and those
        // with nothing before it.
        if (!groups.contains(group) || line.startsWith(QLatin1Char('#')) || equals <= 0) {
            continue;
        }
        // Appends, so a type repeated within a group gathers all its ids. "a.desktop;b.desktop;"
        // gives two: the empty part after the last semicolon is dropped.
        read[group][line.left(equals).trimmed()] +=
            line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return read;
}

// Whether the desktop entry `id` is installed in one of `application_dirs`
// ("a-b.desktop" may stand for "a/b.desktop").
bool IsInstalled(const QString& id, const QStringList& application_dirs) {
    QString in_subfolder = id;
    // Only the first dash becomes a folder: "a-b-c.desktop" is also looked for as "a/b-c.desktop".
    // A leading dash is left alone.
    const qsizetype dash = in_subfolder.indexOf(QLatin1Char('-'));
    if (dash > 0) {
        in_subfolder[dash] = QLatin1Char('/');
    }
    for (const QString& dir : application_dirs) {
        if (QFileInfo::exists(QDir(dir).filePath(id)) ||
            QFileInfo::exists(QDir(dir).filePath(in_subfolder))) {
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList DocumentTypes(const QString& path) {
    const QMimeDatabase database;
    QStringList types;
    // Name and content are asked separately and may disagree; both answers are kept, the name's
    // first.
    for (const QMimeDatabase::MatchMode mode :
         {QMimeDatabase::MatchExtension, QMimeDatabase::MatchContent}) {
        const QMimeType type = database.mimeTypeForFile(path, mode);
        // The default type is what the database answers when it recognises nothing, so it would
        // say nothing about the document.
        if (!type.isValid() || type.isDefault()) {
            continue;
        }
        // A list may register an application under an alias, so the aliases are looked up as well.
        types << type.name() << type.aliases();
    }
    types.removeDuplicates();
    return types;
}

bool HasApplicationFor(const QStringList& types) {
    const QStringList config_dirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QStringList application_dirs =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList list_names;
    // The variable may name several desktops: "KDE:GNOME" gives kde-mimeapps.list, then
    // gnome-mimeapps.list, ahead of the common mimeapps.list. Unset, it leaves the common one
    // alone.
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        list_names << desktop.toLower() + QStringLiteral("-mimeapps.list");
    }
    list_names << QStringLiteral("mimeapps.list");

    const QString kDefault = QStringLiteral("Default Applications");
    const QString kAdded = QStringLiteral("Added Associations");
    const QString kRemoved = QStringLiteral("Removed Associations");
    QStringList candidates;
    QSet<QString> removed;
    // Every list is read before anything is decided, because a removal found in a late list must
    // still cancel a candidate found in an early one.
    for (const QString& dir : config_dirs + application_dirs) {
        for (const QString& name : list_names) {
            auto list = ReadList(QDir(dir).filePath(name), {kDefault, kAdded, kRemoved});
            for (const QString& type : types) {
                // Looking up an absent group or type adds an empty list to this local map, so no
                // check is needed first.
                candidates += list[kDefault][type] + list[kAdded][type];
                for (const QString& id : list[kRemoved][type]) {
                    removed.insert(id);
                }
            }
        }
    }
    // The caches add candidates but remove none; the removals gathered above apply to them too.
    for (const QString& dir : application_dirs) {
        auto cache = ReadList(QDir(dir).filePath(QStringLiteral("mimeinfo.cache")),
                              {QStringLiteral("MIME Cache")});
        for (const QString& type : types) {
            candidates += cache[QStringLiteral("MIME Cache")][type];
        }
    }
    // One usable entry settles the answer, so the candidates' order and duplicates do not matter.
    for (const QString& id : candidates) {
        if (!removed.contains(id) && IsInstalled(id, application_dirs)) {
            return true;
        }
    }
    return false;
}

bool DesktopHasApplicationFor(const QString& path) {
    // A document of unrecognised type gives an empty list, hence no candidates and false.
    return HasApplicationFor(DocumentTypes(path));
}

}  // namespace simulator
