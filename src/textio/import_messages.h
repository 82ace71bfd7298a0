#pragma once

#include <string_view>

#include "text/sjis.h"

namespace kep {

// Notebook lines of the import checks and readers. Each names the line or relevé it is
// about; a quoted line is cut to a readable length.
SJIS QuotedLine(const SJIS& line);
// A text from the file as a notebook line shows it: a very long one by its start.
SJIS ShortText(const SJIS& text);
SJIS Note(std::string_view utf8Message, const SJIS& subject);
SJIS Note(std::string_view utf8Message);

namespace msg {
// Site part (lead: ideographic space) and plant part (lead: two blanks), as the check
// has always written them.
inline constexpr std::string_view kBadSiteLine = "　不正行";
inline constexpr std::string_view kBadPlantLine = "  不正行";
inline constexpr std::string_view kCheckEnd = "－検査終了－";
inline constexpr std::string_view kBadLayerCount = "　階層数は 0,1,2,3,5,7 のいずれかです";
inline constexpr std::string_view kBadDomDigits = "　優占度桁は 1 か 2 です";
inline constexpr std::string_view kNoDatum = "　緯度に測地系の記号 (W か T) がありません";
inline constexpr std::string_view kTooLong = "　欄に入りきらない値です";
inline constexpr std::string_view kNotSjis = "　Shift-JIS でない文字があります";
inline constexpr std::string_view kUtf8 = "　UTF-8 の文字です、Shift-JIS で保存してください";
inline constexpr std::string_view kUnusedFields = "  階層数で使われない欄に値があります";
inline constexpr std::string_view kNameSeparator = "  植物名に「,」か「:」があります";
inline constexpr std::string_view kNameComma = "  植物名に「,」か「\"」があります";
inline constexpr std::string_view kNameTooLong =
    "  植物名が 28 バイトを超えています、超えた分は切り捨てます";
inline constexpr std::string_view kNoName = "  植物名がありません";
inline constexpr std::string_view kTooManyPlants =
    "　植物が 360 種を超えています、超えた分は読み込みません";
inline constexpr std::string_view kNoPlants = "　植物データのないレコードです、読み飛ばします";
inline constexpr std::string_view kNoEndTag = "　#E がありません";
inline constexpr std::string_view kTruncated =
    "　ファイルがレコードの途中で終わっています、このレコードは読み込みません";
inline constexpr std::string_view kShortSite =
    "　地点情報の行が足りません、このレコードは読み込みません";
inline constexpr std::string_view kNoHeaderEnd = "　見出し部に #E がありません";
inline constexpr std::string_view kNoReleves = "　レコードがありません";
inline constexpr std::string_view kImportStopped = "　読込みを終了しました";
inline constexpr std::string_view kReadFailed = "　メモリが足りないため、ファイルを読み続けられません";
inline constexpr std::string_view kCancelled = "　中止しました、書込み済みのレコード";
}  // namespace msg

}  // namespace kep
