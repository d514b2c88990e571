// SPDX-License-Identifier: GPL-3.0-or-later
// What the window hands to the desktop's "open" request: the help
// document's path and the maker's web address.
#pragma once

#include <QString>

namespace simulator {

// The help document: the working directory's copy first, then the one
// installed with the program (`installed_dir`); the working directory's name
// when neither exists, so that the request fails quietly as before.
QString HelpDocumentPath(const QString& working_dir, const QString& installed_dir);

// The address the logo opens: "http://" in front unless the text already
// holds "http://" or "https://" anywhere, in any case; at most 255 characters.
QString WebLinkAddress(const QString& address);

}  // namespace simulator
