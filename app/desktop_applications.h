// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop's MIME database says of a document: whether some
// installed application is registered for its type. Asked before the
// desktop's opener is started, which, finding no application, tries web
// browsers one after the other.
#pragma once

#include <QString>
#include <QStringList>

namespace simulator {

// The document's types: from its name and from its content, with their
// aliases.
QStringList DocumentTypes(const QString& path);

// Whether an installed application is registered for one of `types`, by
// the freedesktop.org lists: mimeapps.list (the desktop's own first) in the
// configuration folders and the application folders, and each application
// folder's mimeinfo.cache; associations that a list removes do not count,
// nor applications whose desktop entry is not installed.
bool HasApplicationFor(const QStringList& types);

// Both together: whether the desktop has an application for the document.
bool DesktopHasApplicationFor(const QString& path);

}  // namespace simulator
