/*
 * Holds the sorted plant names behind the name entry box and serves them to views as a Qt list
 * model. The constructor loads the built-in names. LoadNameList replaces them with a file's names
 * and remembers the file's encoding and name, and Save writes back in that encoding. Changes to
 * the entries go through Add or SetNames, which keep Japanese collation order and notify attached
 * views.
 */
#include "editor/names/name_list.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

#include "editor/names/builtin_names.h"

namespace kep {

NameList::NameList(QObject* parent)
    : QAbstractListModel(parent), collator_(QLocale(QLocale::Japanese, QLocale::Japan)) {
    names_ = Sorted(BuiltinNames());
}

int NameList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant NameList::data(const QModelIndex& index, int role) const {
    // Rejects indexes from other models and indexes with a parent, since a flat list has no
    // children.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return names_.at(index.row());
}

QString NameList::CountText() const {
    return QStringLiteral("N=%1").arg(Count());
}

QString NameList::SourceText() const {
    return sourceFile_.isEmpty() ? QStringLiteral("Internal List") : sourceFile_;
}

bool NameList::Before(const QString& a, const QString& b) const {
    return collator_.compare(a, b) < 0;
}

int NameList::Add(const QString& name) {
    // upper_bound places the new name after every entry that compares equal, so equal entries keep
    // their earlier order.
    const auto at =
        std::upper_bound(names_.cbegin(), names_.cend(), name,
                         [this](const QString& a, const QString& b) { return Before(a, b); });
    const int row = static_cast<int>(at - names_.cbegin());
    beginInsertRows(QModelIndex(), row, row);
    names_.insert(row, name);
    endInsertRows();
    return row;
}

void NameList::SetNames(const QStringList& names) {
    beginResetModel();
    names_ = Sorted(names);
    endResetModel();
}

int NameList::FindPrefix(const QString& typed) const {
    // A linear scan in list order, so among several matches the first one in collation order wins.
    for (int i = 0; i < Count(); ++i) {
        if (names_.at(i).startsWith(typed, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

QStringList NameList::Sorted(const QStringList& names) const {
    // One sort key per name: a long file sorts in a blink instead of comparing
    // through the collator n log n times.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const QString& name : names) keys.push_back(collator_.sortKey(name));
    std::vector<qsizetype> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps equal names in the order they came in, as in the file.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (qsizetype i : order) sorted.append(names.at(i));
    return sorted;
}

NameLoad NameList::LoadNameList(const QString& path) {
    NameFileContent content = ReadNameFile(path);
    // Missing and Failed leave the names, encoding and source name unchanged.
    switch (content.status) {
        case NameFileStatus::Missing:
            return NameLoad::Missing;
        case NameFileStatus::Failed:
            return NameLoad::Failed;
        case NameFileStatus::Read:
            break;
    }
    SetNames(content.names);
    encoding_ = content.encoding;
    sourceFile_ = QFileInfo(path).fileName();
    return NameLoad::Loaded;
}

bool NameList::Save(const QString& path, QString* error) const {
    return WriteNameFile(path, names_, encoding_, error);
}

}  // namespace kep
