#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace support {

platform::Answer ScriptedDialogs::message(const QString& text, const QString& title, int style) {
    messages_.push_back({text, title, style});
    const bool question = (style & 0x7) == platform::MB_YES_NO;
    if (!question) {
        return platform::Answer::Ok;
    }
    if (questionAnswers_.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return platform::Answer::No;
    }
    const platform::Answer answer = questionAnswers_.front();
    questionAnswers_.pop_front();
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
