/*
 * Maps each job mode to the caption and button states a view shows for it. JobViewFor reads a
 * fixed table by the job's enum value, so the rows of kJobs must stay in JobType order and their
 * number must match kJobCount. JobCaption starts from that table and only swaps in a
 * search-specific caption when the job is jsearch.
 */
#include "editor/job.h"

namespace kep {
namespace {

// One caption shared by the browse, record-save and search jobs.
constexpr const char* kBrowse = "閲覧・編集";

// caption, add, finish-add, write, insert row, delete row, this-record button
constexpr JobView kJobs[kJobCount] = {
    {kBrowse, true, false, true, true, true, false},         // jold
    {"新規追加", false, true, true, true, true, false},      // jadd
    {"データ結合", true, false, true, true, true, false},    // jcomb
    {"単票の出力", true, false, true, true, true, true},     // jnoterec
    {"リスト出力", true, false, true, true, true, false},    // jnotelst
    {"個表印刷", true, false, true, true, true, true},       // jprtrec
    {"リスト印刷", false, false, true, true, true, false},   // jprtlst
    {"テキスト書出", false, true, true, true, true, false},  // jwritetxt
    {"テキスト読込", false, true, true, true, true, false},  // jreadtxt
    {"テキスト書出", false, true, true, true, true, false},  // jwritetagged
    {"テキスト読込", false, true, true, true, true, false},  // jreadtagged
    {kBrowse, true, false, true, true, true, false},         // jsaverec
    {kBrowse, true, false, true, true, true, false},         // jsearch
};

}  // namespace

// Indexes kJobs by the enum's value with no range check.
const JobView& JobViewFor(JobType job) {
    return kJobs[static_cast<int>(job)];
}

// A search kind other than 1 or 2 falls back to the table caption, the browse caption.
QString JobCaption(JobType job, int searchKind) {
    if (job == JobType::jsearch) {
        if (searchKind == 1) return QStringLiteral("植物名で検索");
        if (searchKind == 2) return QStringLiteral("地名等で検索");
    }
    return QString::fromUtf8(JobViewFor(job).caption);
}

}  // namespace kep
