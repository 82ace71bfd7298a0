#pragma once

#include <QString>

namespace kep {

// The window's job mode, in this order (the values are stable).
enum class JobType {
    jold,
    jadd,
    jcomb,
    jnoterec,
    jnotelst,
    jprtrec,
    jprtlst,
    jwritetxt,
    jreadtxt,
    jwritetagged,
    jreadtagged,
    jsaverec,
    jsearch
};
constexpr int kJobCount = 13;

// Buttons and commands whose availability follows the job.
enum class Command {
    AddNew,      // BtnToAddNew, AddRelItem
    FinishAdd,   // BtnFinishAdd, FinishAddRecord
    SaveToNext,  // BtnSaveToNext, WriteRelItem
    AutoRead,    // BtnAutoRead
    InsertRow,   // InsList2
    DeleteRow,   // DelList2
    DeleteRel,   // DeleteRelItem
    ThisRec,     // BtnThisRec of the range panel
};

// What a view shows for a job: the caption of LabelofJob and the enabled commands.
struct JobView {
    const char* caption;
    bool addNew;
    bool finishAdd;
    bool saveToNext;
    bool insertRow;
    bool deleteRow;
    bool thisRec;
};

const JobView& JobViewFor(JobType job);
// The caption, with the search job's caption by search kind (1 plants, 2 places).
QString JobCaption(JobType job, int searchKind);

// Jobs in which a user edit of a site field marks it as changed.
inline bool JobMarksEdits(JobType job) {
    return job == JobType::jold || job == JobType::jadd;
}
inline bool IsImportJob(JobType job) {
    return job == JobType::jreadtxt || job == JobType::jreadtagged;
}

}  // namespace kep
