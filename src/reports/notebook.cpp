/*
 * Keeps the notebook's Shift-JIS lines together with the mode, caption and switches that go with
 * them. Open decides by mode what is kept. Add splits incoming text at line breaks, so each stored
 * entry is one line. SortLines reorders the body between two heading lines and one closing line,
 * and FileBytes and SaveTo write the lines out with CR LF.
 */
#include "reports/notebook.h"

#include <algorithm>

#include "store/file_replace.h"

namespace kep {

void Notebook::Open(const std::string& captionUtf8, NotebookMode mode) {
    mode_ = mode;
    importLayout_ = mode == NotebookMode::ImportCheck;
    // Inspection returns before caption, lines or sortEnabled_ are touched; ImportCheck replaces
    // caption and lines but leaves sortEnabled_ as it was.
    if (mode == NotebookMode::Inspection) return;
    caption_ = captionUtf8;
    lines_.clear();
    if (mode == NotebookMode::Report) sortEnabled_ = false;
    if (mode == NotebookMode::Extraction) sortEnabled_ = true;
}

void Notebook::Add(const SJIS& line) {
    std::string_view rest = line.view();
    for (;;) {
        std::size_t brk = rest.find_first_of("\r\n");
        if (brk == std::string_view::npos) break;
        lines_.push_back(SJIS::FromBytes(rest.substr(0, brk)));
        // Only a CR directly followed by LF is one break: "a\r\nb" gives "a" and "b", while
        // "a\n\rb" gives "a", "" and "b".
        bool crlf = rest[brk] == '\r' && brk + 1 < rest.size() && rest[brk + 1] == '\n';
        rest.remove_prefix(brk + (crlf ? 2 : 1));
    }
    // The text after the last break is always pushed, so a trailing break adds an empty line and
    // an empty input adds one empty line.
    lines_.push_back(SJIS::FromBytes(rest));
}

void Notebook::Add(const std::vector<SJIS>& lines) {
    for (const SJIS& line : lines) Add(line);
}

void Notebook::DeleteFirstLine() {
    if (!lines_.empty()) lines_.erase(lines_.begin());
}

bool AsciiCaseLess(const SJIS& a, const SJIS& b) {
    auto fold = [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    };
    return std::lexicographical_compare(a.bytes().begin(), a.bytes().end(), b.bytes().begin(),
                                        b.bytes().end(), [&](char x, char y) {
                                            return fold(static_cast<unsigned char>(x)) <
                                                   fold(static_cast<unsigned char>(y));
                                        });
}

void Notebook::SortLines(const LineLess& less) {
    if (lines_.size() < 4) return;
    // begin()+2 and end()-1 skip the two heading lines and the closing line; stable_sort keeps
    // equal lines in their order.
    std::stable_sort(lines_.begin() + 2, lines_.end() - 1, less ? less : LineLess(AsciiCaseLess));
}

std::string Notebook::FileBytes() const {
    std::string out;
    for (const SJIS& line : lines_) out += line.bytes() + "\r\n";
    return out;
}

std::string Notebook::SaveTo(const std::string& path) const {
    std::string reason = ReplaceFile(path, FileBytes());
    // An empty reason from ReplaceFile means the write succeeded.
    if (reason.empty()) return "";
    return "ファイルに書き込めません: " + path + " (" + reason + ")";
}

}  // namespace kep
