/*
 * Helpers shared by the textio tests. They build relevés as typed on screen and store them, turn
 * UTF-8 lines into Shift-JIS file bytes, and drive an ImportFormat through one Check and then
 * repeated ReadOne calls until End or Stopped. TraceImport keeps every ReadResult, and ReadReleves
 * keeps only those with status Releve. After each relevé, the next read starts from that relevé's
 * Next(today), so values such as the layer count carry from one section to the following one.
 */
#include "textio_fixture.h"

#include <gtest/gtest.h>

#include "store/panel_data.h"
#include "textio/line_reader.h"

namespace kep::testing {

// The ST field is always set from layerCount, replacing any ST given in t.fields, and DM becomes
// "2" only when left empty. Writing at RecordCount() + 1 appends the relevé, and the ASSERT ends
// the calling test if the store reports any error.
void AppendReleve(Database& db, const TestReleve& t) {
    PanelTexts panel;
    for (const auto& [field, text] : t.fields) panel.fields[field] = ToSjis(text);
    panel.fields[kST] = SJIS::Ascii(std::to_string(t.layerCount));
    if (panel.fields[kDM].empty()) panel.fields[kDM] = SJIS::Ascii("2");
    std::vector<PlantRow> rows;
    for (const TestPlant& p : t.plants) {
        PlantRow row{ToSjis(p.name), {}};
        for (const std::string& c : p.cells) row.cells.push_back(ToSjis(c));
        rows.push_back(row);
    }
    auto r = std::make_unique<Releve>();
    GetDataFromPanel(panel, rows, t.layerCount, *r);
    ASSERT_EQ(db.WriteReleve(db.RecordCount() + 1, *r), StoreError::None);
}

// Plant i is named kNames[i % 8] followed by i + 1, so plant 8 is "モミ9". Cell c is empty when (i +
// c) % 3 == 0 and kCodes[(i + c) % 8] otherwise. Cell 0 is then overwritten with kCodes[i % 8]:
// for i = 0 it would have been empty but becomes "1".
TestReleve JapaneseReleve(const std::string& id, int layerCount, int plants) {
    static const char* const kNames[] = {"モミ",       "アオキ",      "ジュウモンジシダ",
                                         "ヤブツバキ", "シロダモ",    "ヒサカキ",
                                         "ベニシダ",   "ミヤマシキミ"};
    static const char* const kCodes[] = {"1", "+", "2", "33", "r", "+2", "44", "5"};
    TestReleve r;
    r.layerCount = layerCount;
    r.fields = {{kCR, "20240501"},
                {kED, "20240502"},
                {kRN, id},
                {kLC, "高尾山"},
                {kDT, "20240430"},
                {kLA, "T3537300"},
                {kLO, "13914200"},
                {kGR, "533934"},
                {kEL, "600"},
                {15, "100"},
                {kNS, std::to_string(plants)},
                {kEX, "山田太郎"},
                {kRM, "尾根筋のモミ林、林床にスズタケ"}};
    for (int i = 0; i < plants; ++i) {
        TestPlant p{std::string(kNames[i % 8]) + std::to_string(i + 1), {}};
        for (std::size_t c = 0; c < LayerPositionsFor(layerCount).size(); ++c) {
            p.cells.push_back((i + static_cast<int>(c)) % 3 == 0 ? "" : kCodes[(i + c) % 8]);
        }
        if (!LayerPositionsFor(layerCount).empty()) p.cells[0] = kCodes[i % 8];
        r.plants.push_back(p);
    }
    return r;
}

// Every line, the last one included, ends with CR LF after its Shift-JIS bytes.
std::string SjisLines(const std::vector<std::string>& utf8Lines) {
    std::string text;
    for (const std::string& line : utf8Lines) text += ToSjis(line).bytes() + "\r\n";
    return text;
}

std::vector<std::string> ImportTrace::CheckLines() const {
    std::vector<std::string> lines;
    for (const SJIS& line : check.lines) lines.push_back(Utf8(line));
    return lines;
}

// The check runs once before any read. ReaderStart carries the layer count as text, "2", and the
// fixed date "20250101", which the reader can put into fields such as CR.
ImportTrace TraceImport(ImportFormat& format, const std::string& fileBytes, int layerCount) {
    std::istringstream stream(fileBytes);
    LineReader in(stream);
    ImportTrace trace;
    trace.check = format.Check(in, layerCount);
    ReaderStart start{SJIS::Ascii(std::to_string(layerCount)), SJIS::Ascii("2"), "20250101"};
    // A file of n lines holds at most n relevés; the bound turns a loop that does not
    // move on into a failure instead of a hang.
    std::size_t bound = 10 + fileBytes.size();
    for (std::size_t i = 0; i < bound; ++i) {
        ReadResult read = format.ReadOne(in, start);
        ReadStatus status = read.status;
        // Only a relevé read moves the start on; skipped reads leave it as it was, so the next
        // section still gets the last relevé's values.
        if (status == ReadStatus::Releve) start = read.releve.Next(start.today);
        trace.reads.push_back(std::move(read));
        if (status == ReadStatus::End || status == ReadStatus::Stopped) return trace;
    }
    ADD_FAILURE() << "the reader did not reach the end of the file";
    return trace;
}

// Skipped, End and Stopped reads are dropped, so callers see only the relevés read; a Stopped
// import yields whatever came before it.
std::vector<ImportedReleve> ReadReleves(ImportFormat& format, const std::string& fileBytes) {
    std::vector<ImportedReleve> out;
    for (ReadResult& read : TraceImport(format, fileBytes).reads) {
        if (read.status == ReadStatus::Releve) out.push_back(std::move(read.releve));
    }
    return out;
}

std::string Utf8(const SJIS& text) {
    return FromSjis(text);
}

}  // namespace kep::testing
