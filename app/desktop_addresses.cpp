// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop_addresses.h"

#include <QDir>
#include <QFileInfo>

#include "app/texts.h"

namespace simulator {

QString HelpDocumentPath(const QString& working_dir, const QString& installed_dir) {
    QString local = QDir(working_dir).absoluteFilePath(texts::kHelpDocument);
    if (QFileInfo::exists(local) || installed_dir.isEmpty()) {
        return local;
    }
    const QString installed = QDir(installed_dir).absoluteFilePath(texts::kHelpDocument);
    return QFileInfo::exists(installed) ? installed : local;
}

QString WebLinkAddress(const QString& address) {
    const QString lower = address.toLower();
    const bool has_scheme =
        lower.contains(QLatin1String("http://")) || lower.contains(QLatin1String("https://"));
    const QString full = has_scheme ? address : QStringLiteral("http://") + address;
    return full.left(255);
}

}  // namespace simulator
