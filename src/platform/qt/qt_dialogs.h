#pragma once

#include "platform/dialogs.h"

namespace platform {

// Message and input boxes over the active window, with German buttons.
class QtDialogs final : public Dialogs {
  public:
    Answer message(const QString& text, const QString& title, int style) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& proposed) override;
};

}  // namespace platform
