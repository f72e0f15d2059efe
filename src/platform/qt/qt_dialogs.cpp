#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr int BUTTONS_MASK = 0x0F;
constexpr int ICON_MASK = 0x70;

QString titleOrDefault(const QString& title) {
    return title.isEmpty() ? APPLICATION_TITLE : title;
}

QMessageBox::Icon iconOf(int style) {
    switch (style & ICON_MASK) {
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case 48:
            return QMessageBox::Warning;
        case 64:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Qt leaves the placement of a box to the window manager or to the frame
// sizes it guesses, so the program centres every box itself.
void centreOnOwner(QWidget& box) {
    QWidget* owner = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
    if (owner != nullptr && !owner->isVisible()) {
        owner = nullptr;
    }
    QScreen* screen =
        owner != nullptr ? owner->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    QRect placed(QPoint(), box.frameGeometry().size());
    placed.moveCenter(owner != nullptr ? owner->frameGeometry().center() : area.center());
    // A box over a window near the edge stays whole on the screen.
    if (area.isValid()) {
        placed.moveLeft(
            std::max(area.left(), std::min(placed.left(), area.right() - placed.width() + 1)));
        placed.moveTop(
            std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height() + 1)));
    }
    box.move(placed.topLeft());
}

// The window that asks: the active window, else the window with the
// keyboard focus, else the window of the box before while it is on the
// screen (a box just closed leaves no window active until the window
// system has given the activation back), else the only window on the
// screen (right after the start, before the window system activated it);
// none otherwise.
QWidget* askingWindow(QWidget* previous) {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus->window();
    }
    if (const QWindow* focusWindow = QGuiApplication::focusWindow()) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowHandle() == focusWindow) {
                return window;
            }
        }
    }
    if (previous != nullptr && previous->isVisible()) {
        return previous;
    }
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip) {
            if (shown != nullptr) {
                return nullptr;
            }
            shown = window;
        }
    }
    return shown;
}

// Gives the activation back to the window that asked once its box is gone.
void returnTo(QWidget* owner) {
    if (owner != nullptr && owner->isVisible()) {
        owner->activateWindow();
    }
}

// A message box centred on its window. A question left with Escape or the
// close button is answered by neither of its buttons.
class MessageBox final : public QMessageBox {
  public:
    MessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(icon, title, text, NoButton, owner) {}

    void leaveUnanswered() { unanswered_ = true; }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        centreOnOwner(*this);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (unanswered_ && event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (unanswered_) {
            // QMessageBox would count closing as a click on the escape button.
            QDialog::closeEvent(event);
            return;
        }
        QMessageBox::closeEvent(event);
    }

  private:
    bool unanswered_ = false;
};

class InputBox final : public QInputDialog {
  public:
    explicit InputBox(QWidget* owner) : QInputDialog(owner) {}

  protected:
    void showEvent(QShowEvent* event) override {
        QInputDialog::showEvent(event);
        centreOnOwner(*this);
    }
};

}  // namespace

Answer QtDialogs::message(const QString& text, const QString& title, int style) {
    QWidget* owner = askingWindow(previousOwner_);
    previousOwner_ = owner;
    MessageBox box(iconOf(style), titleOrDefault(title), text, owner);
    // Record texts may contain '<' and '&'; they are shown as they stand.
    box.setTextFormat(Qt::PlainText);
    if ((style & BUTTONS_MASK) == MB_YES_NO) {
        QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        QPushButton* safe = (style & MB_SAFE_NO) != 0    ? no
                            : (style & MB_SAFE_YES) != 0 ? yes
                                                         : nullptr;
        box.setDefaultButton(safe == no ? no : yes);
        // Keeps the close button of the frame; without a safe answer
        // pressing it (or Escape) answers nothing.
        box.setEscapeButton(safe != nullptr ? safe : no);
        if (safe == nullptr) {
            box.leaveUnanswered();
        }
        box.exec();
        returnTo(owner);
        if (box.clickedButton() == yes) {
            return Answer::Yes;
        }
        return box.clickedButton() == no ? Answer::No : Answer::Cancelled;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    returnTo(owner);
    return Answer::Ok;
}

std::optional<int> QtDialogs::choice(const QString& text, const QString& title, int style,
                                     const QStringList& buttons, int defaultButton) {
    QWidget* owner = askingWindow(previousOwner_);
    previousOwner_ = owner;
    MessageBox box(iconOf(style), titleOrDefault(title), text, owner);
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> pushed;
    for (const QString& caption : buttons) {
        pushed.push_back(box.addButton(caption, QMessageBox::ActionRole));
    }
    if (defaultButton >= 0 && defaultButton < int(pushed.size())) {
        box.setDefaultButton(pushed[size_t(defaultButton)]);
    }
    // Escape and the close button decide nothing.
    box.leaveUnanswered();
    box.exec();
    returnTo(owner);
    const auto clicked = std::find(pushed.begin(), pushed.end(), box.clickedButton());
    if (clicked == pushed.end()) {
        return std::nullopt;
    }
    return int(clicked - pushed.begin());
}

std::optional<QString> QtDialogs::fileToWrite(const QString& title, const QString& proposed) {
    QWidget* owner = askingWindow(previousOwner_);
    previousOwner_ = owner;
    const QFileInfo start(proposed);
    QFileDialog dialog(owner, titleOrDefault(title), start.absolutePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks in German before a file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(start.fileName());
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setNameFilter(QStringLiteral("Alle Dateien (*)"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    returnTo(owner);
    if (!accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& proposed) {
    QWidget* owner = askingWindow(previousOwner_);
    previousOwner_ = owner;
    InputBox dialog(owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(proposed);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    returnTo(owner);
    if (!accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

}  // namespace platform
