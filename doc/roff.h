// SPDX-License-Identifier: GPL-3.0-or-later
// A manual page in the man macros of roff, in UTF-8 as Debian's manual
// pages are, marked as such on its first line for groff and man.
#pragma once

#include <string>
#include <string_view>

namespace manpage {

// UTF-8 text as roff text: backslashes, hyphens, quotes and apostrophes as
// the characters themselves (\e, \-, \(dq, \(aq), a leading '.' or '\''
// neutralised, the no-break spaces of French typography (U+00A0, and the
// narrow U+202F) as roff's (\~), line breaks kept (roff fills the lines).
// A byte that is not part of valid UTF-8 becomes U+FFFD, the replacement
// character.
std::string Escape(std::string_view text);

class Page {
  public:
    // .TH line: NAME(section), the date (YYYY-MM-DD), the source ("jupiter
    // 1.0.0") and the manual's title. Hyphenation is off and lines are
    // adjusted left, so the page's words are the help's words.
    Page(std::string_view name, int section, std::string_view date, std::string_view source,
         std::string_view manual);

    void Section(std::string_view heading);
    void Paragraph(std::string_view text);
    // A tagged paragraph: `tag` is already roff (see Bold, Italic).
    void Entry(std::string_view tag, std::string_view text);
    // Roff lines given as they are (the synopsis, "see also").
    void Raw(std::string_view roff);

    const std::string& Text() const { return out_; }

  private:
    std::string out_;
};

// Inline bold and italic roff for `text`, escaped.
std::string Bold(std::string_view text);
std::string Italic(std::string_view text);

}  // namespace manpage
