/*
 * Implements the Platform used by the editor tests. Questions and file-dialog answers are queued
 * by the test and consumed in order by Ask and OpenFileName, while Tell only records messages for
 * TakeMessages. The destructor turns anything left over, and a busy depth other than zero, into
 * test failures.
 */
#include "scripted_platform.h"

#include <gtest/gtest.h>

namespace kep::test {

ScriptedPlatform::~ScriptedPlatform() {
    for (const auto& [text, answer] : expected_) {
        ADD_FAILURE() << "expected question never asked: " << text.toStdString();
    }
    for (const auto& m : messages_) {
        ADD_FAILURE() << "message not checked by the test: " << m.text.toStdString();
    }
    if (!fileAnswers_.empty()) ADD_FAILURE() << "a file dialog answer was not used";
    EXPECT_EQ(busyDepth, 0) << "busy cursor left on";
}

void ScriptedPlatform::ExpectQuestion(const QString& text, Answer answer) {
    expected_.emplace_back(text, answer);
}

void ScriptedPlatform::ExpectFileDialog(std::optional<QString> path) {
    fileAnswers_.push_back(std::move(path));
}

std::vector<ScriptedPlatform::Message> ScriptedPlatform::TakeMessages() {
    // Swaps in an empty vector, so each message can be taken only once.
    return std::exchange(messages_, {});
}

QStringList ScriptedPlatform::TakeMessageTexts() {
    QStringList texts;
    for (const auto& m : TakeMessages()) texts << m.text;
    return texts;
}

Answer ScriptedPlatform::Ask(const Question& question) {
    asked_.push_back(question);
    // Only the front of the queue may match. A mismatch is not popped, so the question the test
    // expected is still reported when the platform is destroyed.
    if (expected_.empty() || expected_.front().first != question.text) {
        ADD_FAILURE() << "unexpected question: " << question.text.toStdString();
        // The careful answer, so a wrong path does as little as possible.
        return question.buttons == Buttons::YesAbort ? Answer::Abort : Answer::No;
    }
    Answer answer = expected_.front().second;
    expected_.pop_front();
    return answer;
}

void ScriptedPlatform::Tell(MessageKind kind, const QString& text, std::optional<BoxPosition>) {
    messages_.push_back({kind, text});
}

std::optional<QString> ScriptedPlatform::OpenFileName(const FileDialogRequest& request) {
    dialogs_.push_back(request);
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    // The cancel flag and path are read before popping, because the front is gone afterwards.
    const bool cancelled = !fileAnswers_.front().has_value();
    QString path = cancelled ? QString() : *fileAnswers_.front();
    fileAnswers_.pop_front();
    if (cancelled) return std::nullopt;
    return path;
}

std::optional<QString> ScriptedPlatform::SaveFileName(const FileDialogRequest& request) {
    // Save dialogs draw from the same answer queue as open dialogs.
    return OpenFileName(request);
}

}  // namespace kep::test
