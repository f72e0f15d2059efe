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
    // Added to a Yes/No style: the question destroys something on "Ja".
    // "Nein" is its default button, and Return, Escape and the close
    // button all answer "Nein".
    MB_SAFE_NO = 256,
    // Added to a Yes/No style: "Ja" keeps something safe that is lost on
    // "Nein" (a copy of data that could not be written). Return, Escape and
    // the close button all answer "Ja".
    MB_SAFE_YES = 512,
};

// Whether a style asks Yes or No.
inline bool isQuestion(int style) {
    return (style & 0x7) == MB_YES_NO;
}

// Cancelled: a Yes/No question without a safe answer left with Escape or
// the window's close button; whoever asks treats it as the answer that
// changes nothing.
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
