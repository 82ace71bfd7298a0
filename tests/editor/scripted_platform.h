#pragma once

#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "editor/platform.h"

namespace kep::test {

// A Platform whose questions are answered from a script. Each expected question is queued
// with its answer; a question that is not the next one expected fails the test with its
// text. Messages are recorded and must be taken by the test; whatever is left over when the
// platform goes away (unasked questions, unread messages, unused dialog answers) fails too.
class ScriptedPlatform : public Platform {
  public:
    struct Message {
        MessageKind kind;
        QString text;
    };

    ~ScriptedPlatform() override;

    void ExpectQuestion(const QString& text, Answer answer);
    // The next file dialog returns path; nothing means the user cancels it.
    void ExpectFileDialog(std::optional<QString> path);
    std::vector<Message> TakeMessages();
    // The texts of the messages, taken.
    QStringList TakeMessageTexts();
    const std::vector<Question>& AskedQuestions() const { return asked_; }
    const std::vector<FileDialogRequest>& Dialogs() const { return dialogs_; }

    Answer Ask(const Question& question) override;
    void Tell(MessageKind kind, const QString& text, std::optional<BoxPosition> at) override;
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    QString ClipboardText() override { return clipboard; }
    void SetClipboardText(const QString& text) override { clipboard = text; }
    void Beep() override { ++beeps; }
    void SetInputMode(const QString& control, InputMode mode) override {
        inputModes[control] = mode;
        inputModeCalls.emplace_back(control, mode);
    }
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void Progress(qint64, qint64) override { ++progressCalls; }
    // The user cancels at the progress report numbered cancelAtProgress (1-based).
    bool CancelRequested() override {
        return cancelAtProgress > 0 && progressCalls >= cancelAtProgress;
    }
    // Records each step; the user presses the stop button at step stopAtStep (1-based).
    bool StepProgress(const QString& text, qint64 done, qint64) override {
        progressTexts << text;
        return stopAtStep <= 0 || done < stopAtStep;
    }
    void EndProgress() override { ++progressEnds; }
    std::optional<FontChoice> ChooseFont(const FontChoice&) override { return std::nullopt; }
    PrintOutcome PrintLines(const QStringList&, const PrintRequest&) override {
        ++prints;
        return printOutcome;
    }
    QDate Today() override { return today; }

    QString clipboard;
    int beeps = 0;
    int busyDepth = 0;
    int progressCalls = 0;
    int cancelAtProgress = 0;                 // 0: never
    std::map<QString, InputMode> inputModes;  // the last mode asked for, by control
    std::vector<std::pair<QString, InputMode>> inputModeCalls;  // every call, in order
    QDate today{2024, 5, 14};
    QStringList progressTexts;
    int progressEnds = 0;
    qint64 stopAtStep = 0;
    int prints = 0;
    PrintOutcome printOutcome = PrintOutcome::Cancelled;

  private:
    std::deque<std::pair<QString, Answer>> expected_;
    std::deque<std::optional<QString>> fileAnswers_;
    std::vector<Question> asked_;
    std::vector<Message> messages_;
    std::vector<FileDialogRequest> dialogs_;
};

}  // namespace kep::test
