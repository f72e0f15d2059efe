#pragma once

#include <QPointer>

#include "platform/dialogs.h"

class QWidget;

namespace platform {

// Message and input boxes with German buttons, centred on the window that
// asks (the active window, else the one with the focus, else the screen).
class QtDialogs final : public Dialogs {
  public:
    Answer message(const QString& text, const QString& title, int style) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& proposed) override;
    std::optional<int> choice(const QString& text, const QString& title, int style,
                              const QStringList& buttons, int defaultButton) override;
    std::optional<QString> fileToWrite(const QString& title, const QString& proposed) override;

  private:
    QPointer<QWidget> previousOwner_;
};

}  // namespace platform
