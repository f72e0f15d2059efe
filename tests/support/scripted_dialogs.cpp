#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace support {

platform::Answer ScriptedDialogs::message(const QString& text, const QString& title, int style) {
    messages_.push_back({text, title, style});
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
