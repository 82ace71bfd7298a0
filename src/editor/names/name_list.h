#pragma once

#include <QAbstractListModel>
#include <QCollator>
#include <QStringList>

#include "editor/names/name_file.h"

namespace kep {

// What LoadNameList did, so the window knows what to show.
enum class NameLoad {
    Loaded,   // the list holds the file's names: status bar panels 3 and 4 follow
    Missing,  // no such file: nothing changed
    Failed,   // unreadable: the list stays, and the drop-list option is switched off silently
};

// The plant names of the name entry box, always in Japanese collation order (voiced and
// unvoiced kana equal at the first level), duplicates and empty entries allowed. As a list
// model it is the box's list; row i is entry i.
class NameList : public QAbstractListModel {
    Q_OBJECT
  public:
    // Starts with the built-in list.
    explicit NameList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QStringList& Names() const { return names_; }
    int Count() const { return static_cast<int>(names_.size()); }
    const QString& At(int index) const { return names_.at(index); }
    // Status bar panel 4: "N=" and the number of names.
    QString CountText() const;
    // Status bar panel 3: "Internal List" until a file was read, then its name without folder.
    QString SourceText() const;
    NameFileEncoding Encoding() const { return encoding_; }

    // Puts name at its sorted place, after any equal entries; returns its index.
    int Add(const QString& name);
    // All entries replaced by names, sorted.
    void SetNames(const QStringList& names);
    // The first entry in list order that begins with typed, letter case ignored; -1 if none.
    int FindPrefix(const QString& typed) const;
    // True when a sorts before b in the list's order.
    bool Before(const QString& a, const QString& b) const;

    // Reads the name list file at path (start-up and the load command).
    NameLoad LoadNameList(const QString& path);
    // Writes every entry in list order, in the encoding the list was read with.
    bool Save(const QString& path, QString* error) const;

  private:
    QStringList Sorted(const QStringList& names) const;

    QCollator collator_;
    QStringList names_;
    QString sourceFile_;
    NameFileEncoding encoding_ = NameFileEncoding::ShiftJis;
};

}  // namespace kep
