#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace support {

platform::Answer ScriptedDialogs::message(const QString& text, const QString& title, int style) {
    messages_.push_back({text, title, style, {}, -1});
    if (!platform::isQuestion(style)) {
        return platform::Answer::Ok;
    }
    if (questionAnswers_.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return platform::Answer::No;
    }
    const platform::Answer answer = questionAnswers_.front();
    questionAnswers_.pop_front();
    const bool safeNo = (style & platform::MB_SAFE_NO) != 0;
    const bool safeYes = (style & platform::MB_SAFE_YES) != 0;
    if (answer == RETURN_KEY) {
        return safeNo ? platform::Answer::No : platform::Answer::Yes;
    }
    if (answer == ESCAPE_KEY) {
        return safeNo    ? platform::Answer::No
               : safeYes ? platform::Answer::Yes
                         : platform::Answer::Cancelled;
    }
    return answer;
}

std::optional<int> ScriptedDialogs::choice(const QString& text, const QString& title, int style,
                                           const QStringList& buttons, int defaultButton) {
    messages_.push_back({text, title, style, buttons, defaultButton});
    if (choiceAnswers_.empty()) {
        ADD_FAILURE() << "unscripted choice: " << text.toStdString();
        return std::nullopt;
    }
    const ChoiceAnswer scripted = choiceAnswers_.front();
    choiceAnswers_.pop_front();
    if (scripted.meanwhile) {
        scripted.meanwhile();
    }
    const int answer = scripted.index;
    if (answer == RETURN_CHOICE) {
        return defaultButton;
    }
    if (answer == ESCAPE_CHOICE) {
        return std::nullopt;
    }
    EXPECT_LT(answer, buttons.size()) << text.toStdString();
    return answer;
}

std::optional<QString> ScriptedDialogs::fileToWrite(const QString& title, const QString& proposed) {
    fileDialogs_.push_back({QString(), title, proposed});
    if (fileAnswers_.empty()) {
        return std::nullopt;
    }
    std::optional<QString> answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString& proposed) {
    inputs_.push_back({prompt, title, proposed});
    if (inputAnswers_.empty()) {
        return std::nullopt;
    }
    std::optional<QString> answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    return answer;
}

}  // namespace support
