#include "textio/split_check.h"

#include <filesystem>
#include <future>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "textio/import_messages.h"
#include "textio/text_rules.h"

namespace kep {
namespace {

// Where the file of in is cut, or none for one pass.
std::optional<std::uint64_t> SplitPoint(const LineReader& in, const CheckSplit& split) {
    // The halves are cut from the whole file, so in must read it from its start.
    if (in.Begin() != 0 || !in.CanOpenTwice()) return std::nullopt;
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(in.Path(), error);
    if (error || size == 0 || size < split.minFileBytes) return std::nullopt;
    const std::uint64_t from = split.from.value_or(size / 2);
    if (from >= size) return std::nullopt;
    return FindSplitLine(in.Path(), from);
}

// head followed by tail, as one pass over the whole file would have listed them.
ImportCheck Joined(CheckPartResult head, CheckPartResult tail) {
    ImportCheck all = std::move(head.check);
    ImportCheck& second = tail.check;
    all.lines.insert(all.lines.end(), std::make_move_iterator(second.lines.begin()),
                     std::make_move_iterator(second.lines.end()));
    all.releves += second.releves;
    all.findings += second.findings;
    all.fatal = all.fatal || second.fatal;
    // A second half that states no count ends with the first half's.
    if (tail.setOwnCount) all.layerCount = second.layerCount;
    return all;
}

}  // namespace

std::optional<std::uint64_t> FindSplitLine(const std::string& path, std::uint64_t from) {
    // Read from the byte before: the line it ends or belongs to is not one at or after
    // from, and the reader's own line breaks (CR LF, CR, LF) say where the next one starts.
    LineReader in(path, from == 0 ? 0 : from - 1);
    if (!in.IsOpen()) return std::nullopt;
    std::string_view line;
    if (from > 0 && !in.ReadLine(line)) return std::nullopt;
    while (in.ReadLine(line)) {
        if (IsSectionStart(line)) return in.LineOffset();
    }
    return std::nullopt;
}

ImportCheck SplitCheck(LineReader& in, int layerCount, const CheckSplit& split,
                       const CheckPartRunner& run, CheckSplitTrace* trace) {
    if (trace != nullptr) *trace = {};
    const std::optional<std::uint64_t> at = SplitPoint(in, split);
    auto tailIn = at ? std::make_unique<LineReader>(in.Path(), *at) : nullptr;
    if (!at || !tailIn->IsOpen()) return run(in, CheckPart{}, layerCount).check;
    if (trace != nullptr) trace->at = at;

    const CheckPart headPart{true, *at, false};
    const CheckPart tailPart{false, CheckPart::kNoStop, false};
    // The second half starts with the count the check was given; should it turn out to
    // depend on a different one, it runs again below.
    std::future<CheckPartResult> tailRun =
        std::async(std::launch::async, [&] { return run(*tailIn, tailPart, layerCount); });
    CheckPartResult head = run(in, headPart, layerCount);
    CheckPartResult tail = tailRun.get();
    if (tail.usedCarriedCount && head.check.layerCount != layerCount) {
        tailIn->Rewind();
        tail = run(*tailIn, tailPart, head.check.layerCount);
        if (trace != nullptr) trace->tailRepeated = true;
    }
    ImportCheck all = Joined(std::move(head), std::move(tail));
    CloseCheck(all);
    return all;
}

void CloseCheck(ImportCheck& check) {
    if (check.releves == 0) {
        check.lines.push_back(Note(msg::kNoReleves));
        ++check.findings;
    }
    check.lines.push_back(Note(msg::kCheckEnd));
}

}  // namespace kep
