#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialogs.h"

namespace support {

struct ShownMessage {
    QString text;
    QString title;
    int style = 0;
    // The buttons of a choice (Dialogs::choice()); empty for a message box.
    QStringList buttons;
    int defaultButton = -1;
};

struct ShownInput {
    QString prompt;
    QString title;
    QString proposed;
};

// Dialogs that answer from a script and record every box shown. An input
// box with no scripted answer left is cancelled; a Yes/No message with no
// scripted answer left fails the test, since its answer decides the path.
class ScriptedDialogs : public platform::Dialogs {
  public:
    ScriptedDialogs& answerInput(const QString& text) {
        inputAnswers_.push_back(text);
        return *this;
    }
    ScriptedDialogs& cancelInput() {
        inputAnswers_.push_back(std::nullopt);
        return *this;
    }
    ScriptedDialogs& answerYes() {
        questionAnswers_.push_back(platform::Answer::Yes);
        return *this;
    }
    ScriptedDialogs& answerNo() {
        questionAnswers_.push_back(platform::Answer::No);
        return *this;
    }
    // Escape or the close button on a Yes/No question without a safe
    // answer (whatever the question's style).
    ScriptedDialogs& escapeQuestion() {
        questionAnswers_.push_back(platform::Answer::Cancelled);
        return *this;
    }
    // Return and Escape on a Yes/No question, answered as the message boxes
    // answer them by the question's style: Return takes the default button
    // ("Nein" on a question with a safe "Nein", else "Ja"), Escape the safe
    // answer, or none when the question has none.
    ScriptedDialogs& pressReturn() {
        questionAnswers_.push_back(RETURN_KEY);
        return *this;
    }
    ScriptedDialogs& pressEscape() {
        questionAnswers_.push_back(ESCAPE_KEY);
        return *this;
    }

    // A choice among buttons: the one at `index`, Return (the default
    // button) or Escape (none); `meanwhile` is what the user does while the
    // box stands (frees room on the disk, say). A choice with no scripted
    // answer left fails the test.
    ScriptedDialogs& choose(int index, std::function<void()> meanwhile = {}) {
        choiceAnswers_.push_back({index, std::move(meanwhile)});
        return *this;
    }
    ScriptedDialogs& returnOnChoice() { return choose(RETURN_CHOICE); }
    ScriptedDialogs& escapeChoice() { return choose(ESCAPE_CHOICE); }
    // The file picked in the next file dialog, or cancel; a file dialog with
    // no scripted answer left is cancelled.
    ScriptedDialogs& pickFile(const QString& path) {
        fileAnswers_.push_back(path);
        return *this;
    }
    ScriptedDialogs& cancelFileDialog() {
        fileAnswers_.push_back(std::nullopt);
        return *this;
    }

    platform::Answer message(const QString& text, const QString& title, int style) override;
    std::optional<int> choice(const QString& text, const QString& title, int style,
                              const QStringList& buttons, int defaultButton) override;
    std::optional<QString> fileToWrite(const QString& title, const QString& proposed) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& proposed) override;

    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::vector<ShownInput>& inputs() const { return inputs_; }
    // The file dialogs shown: title and proposed file.
    const std::vector<ShownInput>& fileDialogs() const { return fileDialogs_; }
    bool scriptUsedUp() const {
        return inputAnswers_.empty() && questionAnswers_.empty() && choiceAnswers_.empty() &&
               fileAnswers_.empty();
    }

  private:
    // Keys in the script of answers, resolved when the question's style is known.
    static constexpr platform::Answer RETURN_KEY = platform::Answer(100);
    static constexpr platform::Answer ESCAPE_KEY = platform::Answer(101);

    static constexpr int RETURN_CHOICE = -1;
    static constexpr int ESCAPE_CHOICE = -2;

    std::deque<std::optional<QString>> inputAnswers_;
    struct ChoiceAnswer {
        int index;
        std::function<void()> meanwhile;
    };
    std::deque<ChoiceAnswer> choiceAnswers_;
    std::deque<std::optional<QString>> fileAnswers_;
    std::vector<ShownInput> fileDialogs_;
    std::deque<platform::Answer> questionAnswers_;
    std::vector<ShownMessage> messages_;
    std::vector<ShownInput> inputs_;
};

}  // namespace support
