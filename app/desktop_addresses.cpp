// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop_addresses.h"

#include <QDir>
#include <QFileInfo>

#include "app/texts.h"
#include "core/web_link.h"

namespace simulator {

QString HelpDocumentPath(const QString& working_dir, const QString& installed_dir) {
    QString local = QDir(working_dir).absoluteFilePath(texts::kHelpDocument);
    // An empty `installed_dir` ends the search here, before it could be taken for a folder.
    if (QFileInfo::exists(local) || installed_dir.isEmpty()) {
        return local;
    }
    const QString installed = QDir(installed_dir).absoluteFilePath(texts::kHelpDocument);
    return QFileInfo::exists(installed) ? installed : local;
}

QString WebLinkAddress(const QString& address) {
    // The argument is a std::string, which does not convert to QString, so this picks the core's
    // overload and does not call itself.
    return QString::fromStdString(simulator::WebLinkAddress(address.toStdString()));
}

}  // namespace simulator
