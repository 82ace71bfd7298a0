#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kep {

// Buttons of a question box and the answer the user gave.
enum class Buttons { YesNo, YesAbort };
enum class Answer { Yes, No, Abort };

// The icon and tone of a box.
enum class MessageKind { Confirmation, Warning, Information, Error };

// Top-left corner of a box in screen pixels; without it the box is centred.
// (A Wayland compositor may ignore the request.)
struct BoxPosition {
    int left = 0;
    int top = 0;
    friend bool operator==(const BoxPosition&, const BoxPosition&) = default;
};

struct Question {
    explicit Question(QString t, Buttons b = Buttons::YesNo,
                      MessageKind k = MessageKind::Confirmation,
                      std::optional<BoxPosition> position = std::nullopt)
        : text(std::move(t)), buttons(b), kind(k), at(position) {}

    QString text;
    Buttons buttons = Buttons::YesNo;
    MessageKind kind = MessageKind::Confirmation;
    std::optional<BoxPosition> at;
};

struct FileDialogRequest {
    QString title;
    QStringList filters;  // "植生データベース (*.kpx)" ...
    int filterIndex = 0;
    QString defaultSuffix;
    QString fileName;
    QString directory;
};

// Input method mode a control asks for when it gets the focus. Linux has no API to force
// katakana or hiragana: a port maps Off to a Latin-only hint and leaves the rest to the
// user's input method.
enum class InputMode { Off, Hiragana, Katakana };

struct FontChoice {
    QString family;
    int pointSize = 10;
};

struct PrintRequest {
    enum class Target { Printer, Preview, Pdf };
    Target target = Target::Printer;
    QString title;
    QString pdfPath;
    FontChoice font;
};

enum class PrintOutcome { Printed, Cancelled, Failed };

// Every service of the desktop the editor needs. The Qt window implements it with
// widgets; tests script it; the command-line tool answers from its flags.
class Platform {
  public:
    virtual ~Platform() = default;

    // A modal question; the answer is one of the buttons offered.
    virtual Answer Ask(const Question& question) = 0;
    // A modal message with an OK button.
    virtual void Tell(MessageKind kind, const QString& text,
                      std::optional<BoxPosition> at = std::nullopt) = 0;
    void Information(const QString& text) { Tell(MessageKind::Information, text); }
    void Warning(const QString& text) { Tell(MessageKind::Warning, text); }
    void Error(const QString& text) { Tell(MessageKind::Error, text); }

    // Chosen path, or nothing when the dialog was cancelled. A save dialog does not ask about
    // an existing file: every command that saves asks that itself, in its own words.
    virtual std::optional<QString> OpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFileName(const FileDialogRequest& request) = 0;

    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;

    virtual void Beep() = 0;
    // control is the object name of the control ("GetNameList", "Edit3", "EditRem").
    virtual void SetInputMode(const QString& control, InputMode mode) = 0;

    virtual void SetBusy(bool busy) = 0;
    virtual void Progress(qint64 done, qint64 total) = 0;
    // Long range work (text export, importing all relevés): text says how far it got, and
    // the answer is false once the user asked to stop. EndProgress takes the indicator away.
    virtual bool StepProgress(const QString& text, qint64 done, qint64 total) {
        (void)text;
        Progress(done, total);
        return true;
    }
    virtual void EndProgress() {}
    // Asked by long work after each Progress: true once the user has asked to stop it.
    virtual bool CancelRequested() { return false; }

    virtual std::optional<FontChoice> ChooseFont(const FontChoice& current) = 0;
    // The notebook's lines on paper, in a preview or as a PDF file; false on failure.
    virtual PrintOutcome PrintLines(const QStringList& lines, const PrintRequest& request) = 0;

    // The local date; dates of relevés come from here.
    virtual QDate Today() { return QDate::currentDate(); }
};

// Busy cursor for the length of a scope.
class BusyCursor {
  public:
    explicit BusyCursor(Platform& platform) : platform_(platform) { platform_.SetBusy(true); }
    ~BusyCursor() { platform_.SetBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    Platform& platform_;
};

}  // namespace kep
