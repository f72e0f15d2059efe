#pragma once

#include <QString>
#include <optional>

namespace platform {

// Message box styles as the program names them.
enum MessageStyle : int {
    MB_OK = 0,
    MB_YES_NO = 4,
    MB_STOP = 16,         // OK with the stop icon
    MB_YES_NO_STOP = 20,  // Yes/No with the stop icon
    MB_EXCLAMATION = 48,  // OK with the exclamation icon
};

// Cancelled: a Yes/No question left with Escape or its close button, which
// is neither answer; callers take the question's safe answer.
enum class Answer { Ok, Yes, No, Cancelled };

inline const QString APPLICATION_TITLE = QStringLiteral("ZIRKAVO");

// Modal message and input boxes. A message box without a title shows the
// application's title.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual Answer message(const QString& text, const QString& title, int style) = 0;

    // The text typed, or nothing for cancel. An empty text is returned as
    // an empty string; callers treat empty and cancel alike.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& proposed) = 0;
};

}  // namespace platform
