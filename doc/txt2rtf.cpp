// SPDX-License-Identifier: GPL-3.0-or-later
// txt2rtf: turns the help document's text source (UTF-8, a small markup of
// its own) into an RTF document that common word processors open, or into
// the HTML of the simulator's built-in help window, so that both show the
// same text.
//
//   txt2rtf SOURCE.txt OUTPUT.rtf
//   txt2rtf --html SOURCE.txt OUTPUT.html
//
// The markup, one construct a line:
//   % comment                  ignored
//   # Title                    the document's title, centred
//   ## Heading / ### Heading   section and subsection headings
//   text lines                 a paragraph; lines are joined until a blank line
//   - item                     bulleted item (continuation lines indented)
//   1. item                    numbered item, numbered as written
//   > text                     a boxed note (consecutive lines are joined)
//   = formula                  a displayed formula, centred
//   | a | b | c |              a table row; the table's first row is its header
// Inline: **bold**, *italic*, ^{superscript}, _{subscript}, ~ a no-break
// space, `a command` in a fixed-width face (taken literally, broken only at
// its blanks); a backslash makes the next character literal (\*, \~, \`,
// \\).
//
// In RTF every character outside ASCII is written as an escape (\'xx for
// the Latin-1 range, \uN? beyond), so the output is plain 7-bit ASCII. The
// HTML is UTF-8, in the subset of HTML and CSS that Qt's rich text shows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Converts the marked-up source in one pass: main decodes each line from UTF-8 and hands it to a
// DocumentWriter, which gathers lines into a block and renders it once a blank line, another block
// or the end of the source closes it. A block's text goes through Inline, which swaps the markup
// for the marks of the chosen output and escapes the characters in between. Lines must arrive in
// source order, and Finish comes last, since it renders the pending block and puts the header and
// the closing text around the body. Nothing is written to disk before the whole source has been
// accepted, so an error in it leaves an earlier output as it was.
constexpr int kExitFailure = 1;
constexpr int kExitBadArgument = 2;

// A4 in twips (1/1440 inch) with 2 cm margins.
constexpr int kPaperWidth = 11906;
constexpr int kPaperHeight = 16838;
constexpr int kMargin = 1134;
// 11906 - 2 × 1134 = 9638 twips between the margins; RtfTable scales its columns from this.
constexpr int kTextWidth = kPaperWidth - 2 * kMargin;

// The refusal of a source line, returned by DocumentWriter::Line and printed by main as
// "path:line: message".
struct SourceError {
    int line;
    std::string message;
};

// Decodes UTF-8 into code points; nullopt (with the byte offset) on a
// malformed sequence.
std::optional<std::u32string> DecodeUtf8(std::string_view text, std::size_t& bad_offset) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        // The high bits of the first byte give the length of the sequence, and its remaining bits
        // start the code point. A continuation byte (10xxxxxx) met here matches no case and is
        // refused.
        if (byte < 0x80) {
            length = 1;
            code = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
        } else {
            bad_offset = i;
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size()) {
            bad_offset = i;
            return std::nullopt;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                bad_offset = i;
                return std::nullopt;
            }
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
            // 0xE9, "é".
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. It refuses overlong
        // forms: C0 80 decodes to 0, below the 0x80 that two bytes start at. Surrogates and values
        // past U+10FFFF are refused as well, so later steps meet only real code points.
        constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            bad_offset = i;
            return std::nullopt;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

enum class Output { kRtf, kHtml };

// The inverse of DecodeUtf8, with the same length limits: 0xE9 takes the second branch and gives
// C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One character as HTML text.
void AppendHtmlCharacter(std::string& out, char32_t c) {
    switch (c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'"':
            out += "&quot;";
            break;
        case U'\t':
            out += ' ';
            break;
        case 0xA0:
            out += "&nbsp;";
            break;
        default:
            AppendUtf8(out, c);
    }
}

// One character as RTF text.
void AppendRtfCharacter(std::string& out, char32_t c) {
    // Backslash and braces are RTF's own syntax; written bare, they would start a control word or
    // unbalance the groups.
    if (c == U'\\' || c == U'{' || c == U'}') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c == U'\t') {
        // The blank ends the control word and is not shown; without it a following letter would be
        // read as part of the word's name.
        out += "\\tab ";
    } else if (c == 0xA0) {
        out += "\\~";
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c <= 0xFF) {
        // The escape takes four characters and a terminating zero, as in \'e9.
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned>(c));
        out += hex;
    } else {
        // \uN takes a signed 16-bit value; beyond the BMP, a surrogate pair.
        auto unit = [&out](unsigned value) {
            out += "\\u" + std::to_string(static_cast<std::int16_t>(value)) + "?";
        };
        if (c <= 0xFFFF) {
            unit(static_cast<unsigned>(c));
        } else {
            const char32_t v = c - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        }
    }
}

// The opening and closing text of each inline style in one output.
struct InlineMarks {
    // Filled by position in the two tables below, so a field added or moved here must be added or
    // moved there too.
    std::string_view bold_on, bold_off, italic_on, italic_off;
    std::string_view super_on, super_off, sub_on, sub_off, no_break_space;
    std::string_view code_on, code_off;
};
// Each RTF style opens a group, so its closing brace brings back whatever formatting was in force
// before. \f2 is the fixed-width font's number in RtfHeader's font table.
constexpr InlineMarks kRtfMarks = {"{\\b ",   "}", "{\\i ", "}",      "{\\super ", "}",
                                   "{\\sub ", "}", "\\~",   "{\\f2 ", "}"};
constexpr InlineMarks kHtmlMarks = {"<b>",   "</b>",   "<i>",    "</i>",   "<sup>",  "</sup>",
                                    "<sub>", "</sub>", "&nbsp;", "<code>", "</code>"};

// A command or a file name, taken as it is written (no markup inside), and
// broken across lines only at its blanks: never inside "--day-steps" or
// "2026-03-20", which a reader would then type wrongly. RTF has a no-break
// hyphen; the HTML keeps each blank-free word that holds a hyphen on one
// line, its hyphens plain ones, so that a copied command still runs.
std::string Command(std::u32string_view command, Output output) {
    std::string out;
    if (output == Output::kRtf) {
        for (const char32_t c : command) {
            if (c == U'-') {
                out += "\\_";
            } else {
                AppendRtfCharacter(out, c);
            }
        }
        return out;
    }
    std::size_t begin = 0;
    // Word by word: "--day-steps 5" gives a span around "--day-steps", a blank, then a bare "5".
    // In a run of blanks the words between are empty, and each blank is still written.
    while (begin < command.size()) {
        std::size_t end = command.find(U' ', begin);
        if (end == std::u32string_view::npos) {
            end = command.size();
        }
        const std::u32string_view word = command.substr(begin, end - begin);
        const bool keep_whole = word.find(U'-') != std::u32string_view::npos;
        if (keep_whole) {
            out += "<span style=\"white-space: nowrap;\">";
        }
        for (const char32_t c : word) {
            AppendHtmlCharacter(out, c);
        }
        if (keep_whole) {
            out += "</span>";
        }
        if (end < command.size()) {
            out += ' ';
        }
        // Steps over the blank; after the last word this passes the end of the command and stops
        // the loop.
        begin = end + 1;
    }
    return out;
}

// Inline markup of one run of text.
std::string Inline(std::u32string_view text, Output output) {
    const InlineMarks& marks = output == Output::kRtf ? kRtfMarks : kHtmlMarks;
    const auto append = output == Output::kRtf ? AppendRtfCharacter : AppendHtmlCharacter;
    std::string out;
    bool bold = false;
    bool italic = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Zero stands for "no next character": a backslash or caret that ends the text then
        // matches no markup and is printed as it is.
        const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
        if (c == U'\\' && next != 0) {
            append(out, next);
            ++i;
        } else if (c == U'*' && next == U'*') {
            // The pair is tested before the single asterisk, which would otherwise read "**" as
            // italic switched on and off again.
            bold = !bold;
            out += bold ? marks.bold_on : marks.bold_off;
            ++i;
        } else if (c == U'*') {
            italic = !italic;
            out += italic ? marks.italic_on : marks.italic_off;
        } else if ((c == U'^' || c == U'_') && next == U'{') {
            // The group runs to the first closing brace. Without one, the caret or underscore is
            // ordinary text and the scan goes on with the opening brace.
            const std::size_t close = text.find(U'}', i + 2);
            if (close == std::u32string_view::npos) {
                append(out, c);
                continue;
            }
            out += c == U'^' ? marks.super_on : marks.sub_on;
            // The recursive call handles markup inside the group, so x^{*n*} gives an italic n in
            // superscript.
            out += Inline(text.substr(i + 2, close - i - 2), output);
            out += c == U'^' ? marks.super_off : marks.sub_off;
            // Leaves i on the closing brace, which the loop's own increment then passes.
            i = close;
        } else if (c == U'`' && text.find(U'`', i + 1) != std::u32string_view::npos) {
            // Command receives the raw text between the backquotes, so a backslash or an asterisk
            // there is shown as typed. A backquote with no partner fails the test above and is
            // printed.
            const std::size_t close = text.find(U'`', i + 1);
            out += marks.code_on;
            out += Command(text.substr(i + 1, close - i - 1), output);
            out += marks.code_off;
            i = close;
        } else if (c == U'~') {
            out += marks.no_break_space;
        } else {
            append(out, c);
        }
    }
    // An unmatched marker closes at the end of its run rather than leaking
    // into the rest of the document; HTML closes in the reverse order.
    if (output == Output::kHtml && bold && italic) {
        out += marks.italic_off;
        italic = false;
    }
    if (bold) {
        out += marks.bold_off;
    }
    if (italic) {
        out += marks.italic_off;
    }
    return out;
}

// Strips blanks and tabs at both ends, and at the end also the carriage return that std::getline
// leaves on lines ending in CR LF.
std::u32string Trim(std::u32string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == U' ' || s[b] == U'\t')) {
        ++b;
    }
    while (e > b && (s[e - 1] == U' ' || s[e - 1] == U'\t' || s[e - 1] == U'\r')) {
        --e;
    }
    return std::u32string(s.substr(b, e - b));
}

bool StartsWith(std::u32string_view s, std::u32string_view prefix) {
    // substr stops at the end of a shorter string, so an s shorter than the prefix compares
    // unequal.
    return s.substr(0, prefix.size()) == prefix;
}

// "12. text" gives 12 and the position of the text; nullopt otherwise.
std::optional<std::pair<std::u32string, std::size_t>> NumberedItem(std::u32string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] >= U'0' && line[i] <= U'9') {
        ++i;
    }
    // The length test comes first so that line[i] and line[i + 1] exist. The blank after the dot
    // is required: "1.898 kg" stays ordinary text.
    if (i == 0 || i + 1 >= line.size() || line[i] != U'.' || line[i + 1] != U' ') {
        return std::nullopt;
    }
    // For "12. text", i is 2 and the text starts at 4, after the dot and the blank.
    return std::make_pair(std::u32string(line.substr(0, i)), i + 2);
}

// Splits a trimmed table line that starts with a bar: "| a | b |" gives "a" and "b". The result
// has at least one cell, even for a lone "|", and RtfTable relies on that.
std::vector<std::u32string> TableCells(std::u32string_view line) {
    std::vector<std::u32string> cells;
    std::u32string current;
    // Drop the leading and trailing bars, then split on the others.
    std::u32string_view body = line.substr(1);
    if (!body.empty() && body.back() == U'|') {
        body.remove_suffix(1);
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        // An escaped character is copied with its backslash, so "\|" does not split the cell, and
        // Inline later drops the backslash and prints the bar.
        if (body[i] == U'\\' && i + 1 < body.size()) {
            current += body[i];
            current += body[++i];
        } else if (body[i] == U'|') {
            cells.push_back(Trim(current));
            current.clear();
        } else {
            current += body[i];
        }
    }
    // The last cell has no bar after it once the trailing one is dropped, so it is added here.
    cells.push_back(Trim(current));
    return cells;
}

// Holds one unfinished block at a time (kind_ with text_, label_ or table_) and appends it,
// rendered, to body_ when it is flushed. The output format is fixed at construction.
class DocumentWriter {
  public:
    explicit DocumentWriter(Output output) : output_(output) {}

    // To be called after the last Line: a final paragraph or table that no blank line follows is
    // still pending and is rendered here.
    std::string Finish() {
        FlushBlock();
        if (output_ == Output::kHtml) {
            // A list that ends the document has no later block to close it.
            CloseList();
            return HtmlHeader() + body_ + "</body>\n</html>\n";
        }
        // The brace closes the group that RtfHeader opens with {\rtf1.
        return RtfHeader() + body_ + "}\n";
    }

    // Feeds one source line (already decoded, without its newline).
    std::optional<SourceError> Line(int number, std::u32string_view raw) {
        const std::u32string line = Trim(raw);
        // Read from the raw line, since Trim removes the indentation that marks the continuation
        // of a list item.
        const bool indented = !raw.empty() && (raw[0] == U' ' || raw[0] == U'\t');
        if (StartsWith(line, U"%")) {
            // A comment leaves the pending block alone, so a paragraph goes on across it.
            return std::nullopt;
        }
        if (line.empty()) {
            FlushBlock();
            return std::nullopt;
        }
        if (line[0] == U'|') {
            // The first row opens the table; later ones join it as long as no other kind of line
            // or blank line comes between.
            if (kind_ != Kind::kTable) {
                FlushBlock();
                kind_ = Kind::kTable;
            }
            table_.push_back(TableCells(line));
            // RtfTable indexes every row by the first row's column count, so a row of another
            // length has to be refused here.
            if (table_.size() > 1 && table_.back().size() != table_.front().size()) {
                return SourceError{number, "a table row has " +
                                               std::to_string(table_.back().size()) +
                                               " cells where the table's first row has " +
                                               std::to_string(table_.front().size())};
            }
            return std::nullopt;
        }
        if (StartsWith(line, U"### ")) {
            Single(Kind::kHeading2, line.substr(4));
        } else if (StartsWith(line, U"## ")) {
            Single(Kind::kHeading1, line.substr(3));
        } else if (StartsWith(line, U"# ")) {
            Single(Kind::kTitle, line.substr(2));
        } else if (StartsWith(line, U"= ")) {
            Single(Kind::kFormula, line.substr(2));
        } else if (StartsWith(line, U"- ")) {
            // Each marker starts an item of its own, even directly under another item.
            FlushBlock();
            kind_ = Kind::kBullet;
            text_ = line.substr(2);
        } else if (auto item = NumberedItem(line)) {
            FlushBlock();
            kind_ = Kind::kNumbered;
            // The number is kept as text and printed as written, so a list may start at 5 or skip
            // a number.
            label_ = item->first;
            text_ = line.substr(item->second);
        } else if (StartsWith(line, U"> ") || line == U">") {
            if (kind_ != Kind::kNote) {
                FlushBlock();
                kind_ = Kind::kNote;
            }
            // Trim reduces a marker followed only by blanks to ">", which adds no text but keeps
            // the note open.
            Join(line.size() > 1 ? std::u32string_view(line).substr(2) : std::u32string_view());
        } else if ((kind_ == Kind::kBullet || kind_ == Kind::kNumbered) && indented) {
            // Only an indented line continues an item; one at the margin falls through to the last
            // branch and starts a paragraph.
            Join(line);
        } else if (kind_ == Kind::kParagraph) {
            Join(line);
        } else {
            // Reached for text after a blank line, a heading or a note, and for unindented text
            // after a list item or a table.
            FlushBlock();
            kind_ = Kind::kParagraph;
            text_ = line;
        }
        return std::nullopt;
    }

  private:
    // kNone means no block is pending. "##" is kHeading1 and "###" kHeading2; in HTML they become
    // h2 and h3, because the title takes h1.
    enum class Kind {
        kNone,
        kTitle,
        kHeading1,
        kHeading2,
        kParagraph,
        kBullet,
        kNumbered,
        kNote,
        kFormula,
        kTable
    };

    // The body refers to these tables by number: \f0 to \f2 are the fonts, and \cf2, \cbpat3 and
    // \brdrcf4 are colours. The empty first entry of the colour table is number 0, so reordering
    // either table changes the look of the blocks.
    static std::string RtfHeader() {
        std::ostringstream h;
        h << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036\\uc1\n"
          << "{\\fonttbl{\\f0\\fswiss\\fcharset0 DejaVu Sans;}"
          << "{\\f1\\froman\\fcharset0 DejaVu Serif;}"
          << "{\\f2\\fmodern\\fcharset0 DejaVu Sans Mono;}}\n"
          << "{\\colortbl;\\red0\\green0\\blue0;\\red24\\green52\\blue110;"
          << "\\red238\\green242\\blue250;\\red160\\green168\\blue190;}\n"
          << "{\\info{\\title Mesure de la masse de Jupiter (Simulateur) - Aide}}\n"
          << "\\paperw" << kPaperWidth << "\\paperh" << kPaperHeight << "\\margl" << kMargin
          << "\\margr" << kMargin << "\\margt" << kMargin << "\\margb" << kMargin
          << "\\widowctrl\\f0\\fs21\\lang1036\n";
        return h.str();
    }

    // Qt's rich text takes the styles of the tags and of their attributes;
    // the colours are the RTF document's.
    static std::string HtmlHeader() {
        // The h1 to h3 and p rules apply to the tags EmitHtml writes, and the th rule to the first
        // row from HtmlTable.
        return "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Mesure de la masse de Jupiter (Simulateur) - Aide</title>\n"
               "<style>\n"
               "h1, h2, h3 { color: #18346e; }\n"
               "h1 { text-align: center; font-size: x-large; }\n"
               "h2 { font-size: large; margin-top: 18px; }\n"
               "h3 { font-size: medium; margin-top: 12px; }\n"
               "p { margin-top: 0px; margin-bottom: 8px; }\n"
               "th { background-color: #eef2fa; }\n"
               "</style>\n</head>\n<body>\n";
    }

    // For one-line constructs: the first flush renders what was pending, the second renders this
    // block at once, so the next line cannot join it.
    void Single(Kind kind, std::u32string_view text) {
        FlushBlock();
        kind_ = kind;
        text_ = text;
        FlushBlock();
    }

    void Join(std::u32string_view more) {
        // One blank replaces the line break, and none is added when either side is empty, such as
        // at a note's first line.
        if (!text_.empty() && !more.empty()) {
            text_ += U' ';
        }
        text_ += more;
    }

    // Renders the pending block, if there is one, and clears every field that describes it. It
    // must run before kind_ changes, since the emitters choose their layout from kind_.
    void FlushBlock() {
        if (kind_ != Kind::kNone) {
            if (output_ == Output::kRtf) {
                EmitRtf();
            } else {
                EmitHtml();
            }
        }
        // in_list_ is not reset: a blank line between two bullets flushes the first but leaves the
        // HTML list open for the second.
        kind_ = Kind::kNone;
        text_.clear();
        label_.clear();
        table_.clear();
    }

    void EmitRtf() {
        // Empty for a table, whose cells RtfTable passes through Inline itself.
        const std::string text = Inline(text_, Output::kRtf);
        switch (kind_) {
            case Kind::kNone:
                break;
            case Kind::kTitle:
                // \pard drops the previous paragraph's layout. After \par, \plain drops the bold,
                // size and colour, and \f0\fs21 restores the body font at 10.5 points (\fs counts
                // half-points).
                body_ += "\\pard\\qc\\sb0\\sa360\\keepn\\outlinelevel0\\b\\fs36\\cf2 " + text +
                         "\\par\\plain\\f0\\fs21\n";
                break;
            case Kind::kHeading1:
                body_ += "\\pard\\sb300\\sa120\\keepn\\outlinelevel1\\b\\fs28\\cf2 " + text +
                         "\\par\\plain\\f0\\fs21\n";
                break;
            case Kind::kHeading2:
                body_ += "\\pard\\sb200\\sa80\\keepn\\outlinelevel2\\b\\fs23\\cf2 " + text +
                         "\\par\\plain\\f0\\fs21\n";
                break;
            case Kind::kParagraph:
                body_ += "\\pard\\sa120\\sl276\\slmult1\\qj " + text + "\\par\n";
                break;
            case Kind::kBullet:
                // The first line starts at 568 - 284 = 284 twips with the bullet (\'95 in code
                // page 1252), and the tab moves to 568, where the wrapped lines also start.
                body_ += "\\pard\\fi-284\\li568\\tx568\\sa60\\sl276\\slmult1 \\'95\\tab " + text +
                         "\\par\n";
                break;
            case Kind::kNumbered:
                // Same hanging layout as the bullets, with more room for the number: it starts at
                // 624 - 340 = 284 twips and the text at 624.
                body_ += "\\pard\\fi-340\\li624\\tx624\\sa60\\sl276\\slmult1 " +
                         Inline(label_, Output::kRtf) + ".\\tab " + text + "\\par\n";
                break;
            case Kind::kNote:
                body_ +=
                    "\\pard\\li284\\ri284\\sb60\\sa180\\sl276\\slmult1"
                    "\\box\\brdrs\\brdrw10\\brsp80\\brdrcf4\\cbpat3 " +
                    text + "\\par\\pard\n";
                break;
            case Kind::kFormula:
                body_ += "\\pard\\qc\\sb120\\sa160\\f1\\fs24 " + text + "\\par\\plain\\f0\\fs21\n";
                break;
            case Kind::kTable:
                RtfTable();
                break;
        }
    }

    // Does nothing when no list is open, so callers need not check first.
    void CloseList() {
        if (in_list_) {
            body_ += "</ul>\n";
            in_list_ = false;
        }
    }

    void EmitHtml() {
        const std::string text = Inline(text_, Output::kHtml);
        // Has to come before the block's own text, which would otherwise land inside the list.
        if (kind_ != Kind::kBullet) {
            CloseList();
        }
        switch (kind_) {
            case Kind::kNone:
                break;
            case Kind::kTitle:
                body_ += "<h1>" + text + "</h1>\n";
                break;
            case Kind::kHeading1:
                body_ += "<h2>" + text + "</h2>\n";
                break;
            case Kind::kHeading2:
                body_ += "<h3>" + text + "</h3>\n";
                break;
            case Kind::kParagraph:
                body_ += "<p align=\"justify\">" + text + "</p>\n";
                break;
            case Kind::kBullet:
                // Only the first of a run of bullets opens the list; the next ones add their items
                // to it.
                if (!in_list_) {
                    body_ += "<ul>\n";
                    in_list_ = true;
                }
                body_ += "<li>" + text + "</li>\n";
                break;
            case Kind::kNumbered:
                // Numbered as written, which an ordered list would not keep.
                body_ += "<p style=\"margin-left: 36px; text-indent: -22px;\">" +
                         Inline(label_, Output::kHtml) + ".&nbsp;&nbsp;" + text + "</p>\n";
                break;
            case Kind::kNote:
                body_ +=
                    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"8\" width=\"100%\""
                    " style=\"border-color: #a0a8be; border-style: solid; margin: 6px 16px;\">"
                    "<tr><td bgcolor=\"#eef2fa\">" +
                    text + "</td></tr></table>\n";
                break;
            case Kind::kFormula:
                body_ +=
                    "<p align=\"center\" style=\"font-family: serif; font-size: large;"
                    " margin-top: 6px; margin-bottom: 10px;\">" +
                    text + "</p>\n";
                break;
            case Kind::kTable:
                HtmlTable();
                break;
        }
    }

    void HtmlTable() {
        body_ +=
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" align=\"center\""
            " style=\"border-collapse: collapse; border-color: #a0a8be; border-style: solid; "
            "margin-bottom: 10px;\">\n";
        for (std::size_t r = 0; r < table_.size(); ++r) {
            body_ += "<tr>";
            for (const auto& cell : table_[r]) {
                // The first row uses header cells, which HtmlHeader's style gives a background.
                const char* tag = r == 0 ? "th" : "td";
                body_ += std::string("<") + tag + " align=\"center\">" +
                         Inline(cell, Output::kHtml) + "</" + tag + ">";
            }
            body_ += "</tr>\n";
        }
        body_ += "</table>\n";
    }

    // Column widths follow the longest cell of each column, within the text
    // width.
    void RtfTable() {
        const std::size_t columns = table_.front().size();
        // At least 4 characters a column, so that an empty or very short column keeps some width
        // and total is never zero.
        std::vector<std::size_t> longest(columns, 4);
        for (const auto& row : table_) {
            for (std::size_t c = 0; c < columns; ++c) {
                // Counts the characters of the source, markup included, so the widths are an
                // estimate and not a measure of the printed text.
                longest[c] = std::max(longest[c], row[c].size());
            }
        }
        std::size_t total = 0;
        for (std::size_t width : longest) {
            total += width;
        }
        std::string row_definition = "\\trowd\\trgaph80\\trleft0\\trqc";
        std::size_t right = 0;
        int used = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            // \cellx takes the position of a cell's right edge and not its width, hence the
            // running sum.
            right += longest[c];
            // The table fills 90% of the text width: with longest cells of 10 and 30 characters,
            // the edges fall at 8674.2 × 10 / 40 = 2168 and at 8674 twips.
            const int edge =
                static_cast<int>(static_cast<double>(kTextWidth) * 0.9 *
                                 static_cast<double>(right) / static_cast<double>(total));
            row_definition +=
                "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx" +
                std::to_string(std::max(edge, used + 300));
            // Each edge lies at least 300 twips past the one before, so no column becomes too
            // narrow beside a very long one.
            used = std::max(edge, used + 300);
        }
        // The row definition is written again for every row, as RTF keeps no table-wide one. For
        // the header, substr(6) skips the "\trowd" that has just been written with \trhdr.
        for (std::size_t r = 0; r < table_.size(); ++r) {
            // The header row repeats at the top of each page the table spans.
            body_ += r == 0 ? "\\trowd\\trhdr" + row_definition.substr(6) : row_definition;
            body_ += "\n";
            for (const auto& cell : table_[r]) {
                // \intbl marks the paragraph as part of the row, and must be repeated because
                // \pard clears it.
                body_ += "\\pard\\intbl\\qc\\sa20 ";
                body_ += r == 0 ? "{\\b " + Inline(cell, Output::kRtf) + "}"
                                : Inline(cell, Output::kRtf);
                body_ += "\\cell\n";
            }
            body_ += "\\row\n";
        }
        // \pard leaves the table, and the empty paragraph separates it from the block that
        // follows.
        body_ += "\\pard\\sa120\\par\n";
    }

    Output output_;
    // Decides whether the next line joins the pending block or flushes it.
    Kind kind_ = Kind::kNone;
    bool in_list_ = false;  // HTML: an open <ul> of consecutive bullets
    // The pending block's text with its markup still in place; Inline runs only at the flush, so a
    // bold run may span joined source lines.
    std::u32string text_;
    std::u32string label_;
    // The pending table's rows of trimmed cells, markup unprocessed; the first row is the header
    // and sets the column count.
    std::vector<std::vector<std::u32string>> table_;
    // The finished blocks in the chosen format, without header or closing text, which Finish adds.
    std::string body_;
};

}  // namespace

int main(int argc, char** argv) {
    // Four arguments are accepted only with --html first; that option then shifts both paths by
    // one place.
    const bool html = argc == 4 && std::string_view(argv[1]) == "--html";
    if (argc != 3 && !html) {
        std::cerr << "usage: txt2rtf SOURCE.txt OUTPUT.rtf\n"
                     "       txt2rtf --html SOURCE.txt OUTPUT.html\n"
                     "  SOURCE.txt  the help document's source, UTF-8 text in the markup\n"
                     "              described at the top of doc/txt2rtf.cpp\n";
        return kExitBadArgument;
    }
    const std::string source_path = argv[html ? 2 : 1];
    std::ifstream source(source_path, std::ios::binary);
    if (!source) {
        std::cerr << "txt2rtf: cannot read " << source_path << "\n";
        return kExitFailure;
    }
    DocumentWriter writer(html ? Output::kHtml : Output::kRtf);
    std::string raw;
    int number = 0;
    while (std::getline(source, raw)) {
        // Counted from 1 and for every line, comments and blank ones included, so that messages
        // match an editor's numbering.
        ++number;
        std::size_t bad = 0;
        const auto line = DecodeUtf8(raw, bad);
        if (!line) {
            // DecodeUtf8 gives a zero-based offset within the line, so 1 is added for display.
            std::cerr << source_path << ":" << number << ": byte " << bad + 1
                      << " is not valid UTF-8; save the source as UTF-8\n";
            return kExitBadArgument;
        }
        // The first refused line ends the run, before any output file is opened.
        if (auto error = writer.Line(number, *line)) {
            std::cerr << source_path << ":" << error->line << ": " << error->message << "\n";
            return kExitBadArgument;
        }
    }
    const std::string document = writer.Finish();
    // Write beside the target and rename, so that an interrupted build never
    // leaves a truncated document behind.
    const std::string output_path = argv[html ? 3 : 2];
    // In the same folder as the target, so the rename does not have to cross file systems.
    const std::string temporary = output_path + ".tmp";
    {
        // The inner block closes the stream before the rename. The explicit flush brings out write
        // errors, such as a full disk, while the target is still untouched.
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        output << document;
        if (!output.flush()) {
            std::cerr << "txt2rtf: cannot write " << temporary << "\n";
            return kExitFailure;
        }
    }
    if (std::rename(temporary.c_str(), output_path.c_str()) != 0) {
        std::cerr << "txt2rtf: cannot rename " << temporary << " to " << output_path << "\n";
        return kExitFailure;
    }
    return 0;
}
