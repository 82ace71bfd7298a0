#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/item_header.h"
#include "store/panel_data.h"
#include "text/sjis.h"

namespace kep {

// What the panel holds before a relevé is read from a text file: clearing the panel
// empties the site boxes but keeps the layer and dominance selectors, and a relevé that
// does not state them keeps the previous values.
struct ReaderStart {
    SJIS layerText = SJIS::Ascii("5");  // EditLayer
    SJIS domText = SJIS::Ascii("2");    // EditDomType
    std::string today;                  // yyyyMMdd, the dates of a cleared panel
};

// One relevé read from a text file, as the window puts it on screen: site texts by field
// number (CR and ED are the status bar dates; ST and DM the selector texts), the layer
// count the plant table is laid out for, and the table rows.
struct ImportedReleve {
    PanelTexts panel;
    int layerCount = 5;
    std::vector<PlantRow> rows;        // name, then one cell per layer column
    std::optional<std::string> datum;  // "Tokyo" or "WGS84"; none keeps the selector
    long long statedSpecies = 0;       // NS as a number, 0 when it is none
    bool speciesMismatch = false;      // rows differ from NS: the NS box is coloured
    long long line = 0;                // line number of the relevé's "#S"
    // Rows an earlier relevé read into this one left over, kept for their memory (AddRow).
    std::vector<PlantRow> spareRows;

    // Values the panel keeps for the next relevé of the file.
    ReaderStart Next(const std::string& today) const {
        return {panel.fields[kST], panel.fields[kDM], today};
    }
};

enum class ReadStatus {
    Releve,   // a relevé to show and store
    Skipped,  // a section that cannot become a relevé; notes say why, reading goes on
    End,      // no further relevé in the file
    Stopped,  // the import cannot go on; notes say why
};

struct ReadResult {
    ReadStatus status = ReadStatus::End;
    ImportedReleve releve;
    std::vector<SJIS> notes;  // notebook lines
};

// Item names and selector values a header section carries; applied only to a database
// that holds no relevés yet.
struct HeaderSection {
    std::array<std::optional<SJIS>, kFieldCount> names;  // by field number
    std::optional<SJIS> layerText;                       // untagged "K=" line
    std::optional<SJIS> domText;                         // untagged "D=" line

    void ApplyTo(ItemNames& items) const;
    bool operator==(const HeaderSection&) const = default;
};

// The import check over a whole file: the notebook lines that list the relevés and every
// line the import cannot take as it stands.
struct ImportCheck {
    std::vector<SJIS> lines;   // ends with "－検査終了－"
    long long releves = 0;     // relevé sections found
    long long findings = 0;    // lines that report a problem
    bool fatal = false;        // the import must not start
    bool headerFound = false;  // a header section opened the file
    HeaderSection header;
    int layerCount = 5;  // the check's layer count when it ended

    bool operator==(const ImportCheck&) const = default;
};

}  // namespace kep
