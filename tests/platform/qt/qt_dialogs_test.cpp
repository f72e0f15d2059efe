#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace {

using platform::Answer;

// Runs `act` on the modal box as soon as it is open; the box under test
// blocks in exec() until then.
void whenModalOpens(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

QStringList buttonTexts(const QMessageBox* box) {
    QStringList texts;
    for (const QAbstractButton* button : box->buttons()) {
        texts.append(button->text());
    }
    texts.sort();
    return texts;
}

QAbstractButton* buttonNamed(const QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

struct StyleCase {
    int style;
    QMessageBox::Icon icon;
    QStringList buttons;
    const char* press;
    Answer answer;
};

TEST(QtDialogsTest, MessageStylesGiveTheirButtonsIconsAndAnswers) {
    const StyleCase cases[] = {
        {0, QMessageBox::NoIcon, {QStringLiteral("OK")}, "OK", Answer::Ok},
        {16, QMessageBox::Critical, {QStringLiteral("OK")}, "OK", Answer::Ok},
        {48, QMessageBox::Warning, {QStringLiteral("OK")}, "OK", Answer::Ok},
        {4, QMessageBox::NoIcon, {QStringLiteral("Ja"), QStringLiteral("Nein")}, "Ja", Answer::Yes},
        {20,
         QMessageBox::Critical,
         {QStringLiteral("Ja"), QStringLiteral("Nein")},
         "Nein",
         Answer::No},
    };
    platform::QtDialogs dialogs;
    for (const StyleCase& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString text;
        whenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            buttons = buttonTexts(box);
            text = box->text();
            buttonNamed(box, QString::fromLatin1(c.press))->click();
        });
        const Answer answer = dialogs.message(QStringLiteral("Ziel <1> & Ziel 2"),
                                              QStringLiteral("Achtung"), c.style);
        EXPECT_EQ(answer, c.answer) << "style " << c.style;
        EXPECT_EQ(icon, c.icon) << "style " << c.style;
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected) << "style " << c.style;
        EXPECT_EQ(text, QStringLiteral("Ziel <1> & Ziel 2"));
    }
}

TEST(QtDialogsTest, UntitledBoxesShowTheProgramNameAndEscapeMeansNo) {
    platform::QtDialogs dialogs;
    QString title;
    whenModalOpens([&](QWidget* modal) {
        title = modal->windowTitle();
        qobject_cast<QMessageBox*>(modal)->reject();
    });
    EXPECT_EQ(dialogs.message(QStringLiteral("Wirklich löschen?"), QString(), 4), Answer::No);
    EXPECT_EQ(title, QStringLiteral("ZIRKAVO"));
}

TEST(QtDialogsTest, InputBoxProposesATextAndCancelGivesNothing) {
    platform::QtDialogs dialogs;
    QString proposed;
    QString prompt;
    QString title;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->textValue();
        prompt = dialog->labelText();
        title = dialog->windowTitle();
        dialog->setTextValue(QStringLiteral(" 95"));
        dialog->accept();
    });
    const std::optional<QString> typed =
        dialogs.input(QStringLiteral("Geben Sie die TAS ein"), QString(), QStringLiteral("90"));
    EXPECT_EQ(typed, QStringLiteral(" 95"));
    EXPECT_EQ(proposed, QStringLiteral("90"));
    EXPECT_EQ(prompt, QStringLiteral("Geben Sie die TAS ein"));
    EXPECT_EQ(title, QStringLiteral("ZIRKAVO"));

    whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(
        dialogs.input(QStringLiteral("Variation"), QStringLiteral("Eingabe"), QStringLiteral("2")),
        std::nullopt);

    whenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        dialog->setTextValue(QString());
        dialog->accept();
    });
    EXPECT_EQ(dialogs.input(QStringLiteral("Variation"), QString(), QStringLiteral("2")),
              QString());
}

}  // namespace
