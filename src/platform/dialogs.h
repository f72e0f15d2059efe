#pragma once

#include <QString>
#include <QStringList>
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

    // A message box with the buttons named in `buttons` (and the icon of
    // `style`); the index of the button pressed. Return presses
    // `defaultButton`; Escape and the close button press none and give
    // nothing, which the caller treats as "not decided yet". Without a
    // window (the command line) nothing is ever chosen.
    virtual std::optional<int> choice(const QString& /*text*/, const QString& /*title*/,
                                      int /*style*/, const QStringList& /*buttons*/,
                                      int /*defaultButton*/) {
        return std::nullopt;
    }

    // A file to write to, picked in a file dialog that opens on `proposed`
    // (its folder, its name in the name field); any folder or medium will
    // do. Nothing for cancel. The caller asks before an existing file is
    // replaced.
    virtual std::optional<QString> fileToWrite(const QString& /*title*/,
                                               const QString& /*proposed*/) {
        return std::nullopt;
    }
};

}  // namespace platform
