/*
 * Opens real modal Qt dialogs through QtDialogs and answers them from inside. A dialog call
 * returns only when its box has been left, so each test first hands whenModalOpens a callback;
 * this receives the open window, notes what it shows and then clicks, types, closes or rejects.
 * What was noted and what the call returned are compared afterwards. The cases cover message
 * boxes, named choices, file and text input, and where a box appears relative to the window that
 * asks.
 */
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/modal_box.h"

namespace {

using platform::Answer;

using support::whenModalOpens;

// Sorted because the order of the buttons in a box follows the platform's layout. Expected lists
// have to be sorted the same way before they are compared.
QStringList buttonTexts(const QMessageBox* box) {
    QStringList texts;
    for (const QAbstractButton* button : box->buttons()) {
        texts.append(button->text());
    }
    texts.sort();
    return texts;
}

// Compares the whole label, so an accelerator mark in it would count as a difference. Gives null
// when no button fits.
QAbstractButton* buttonNamed(const QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// One message style with all it should lead to. Styles add up: 20 is 16 + 4 and expects the
// Critical icon of 16 together with the Ja and Nein buttons of 4.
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
        // Registered before message() is called, as that call blocks until the box is left. The
        // captured variables receive copies, since the box cannot be asked any more once the call
        // is over.
        whenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // On failure this returns from the callback only, not from the test.
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            buttons = buttonTexts(box);
            text = box->text();
            buttonNamed(box, QString::fromLatin1(c.press))->click();
        });
        // The text holds characters that rich text and accelerators give a meaning to; it has to
        // reach the box unchanged.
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

// Escape goes to the focused button first and reaches the box from there,
// as a key typed by the user does.
void pressEscape(QWidget* modal) {
    // Falls back to the window itself when nothing in it has the focus.
    QWidget* target = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    QTest::keyClick(target, Qt::Key_Escape);
}

// Cancelled must stay apart from No, so that a caller can tell a question left open from one
// declined. Left to itself, QMessageBox may take a lone button with the No role as the one Escape
// presses.
TEST(QtDialogsTest, QuestionsLeftWithoutAnAnswerAreCancelledNotNo) {
    const struct {
        const char* how;
        std::function<void(QWidget*)> leave;
    } ways[] = {
        {"Escape", pressEscape},
        {"close button", [](QWidget* modal) { modal->close(); }},
        {"reject", [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }},
    };
    platform::QtDialogs dialogs;
    for (const auto& way : ways) {
        // Both question styles, without and with the Critical icon, are left in each of the three
        // ways, six boxes in all.
        for (const int style : {4, 20}) {
            QString title;
            whenModalOpens([&](QWidget* modal) {
                title = modal->windowTitle();
                way.leave(modal);
            });
            EXPECT_EQ(dialogs.message(QStringLiteral("Wirklich löschen?"), QString(), style),
                      Answer::Cancelled)
                << way.how << ", style " << style;
            EXPECT_EQ(title, QStringLiteral("ZIRKAVO")) << "an untitled box shows the program name";
        }
    }
    // Return still takes the default answer.
    whenModalOpens([](QWidget* modal) {
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.message(QStringLiteral("Speichern?"), QString(), 4), Answer::Yes);
    // With a single button there is nothing to tell apart, so Escape gives Ok and not Cancelled.
    for (const int style : {0, 16, 48}) {
        whenModalOpens(pressEscape);
        EXPECT_EQ(dialogs.message(QStringLiteral("Gespeichert."), QString(), style), Answer::Ok)
            << "style " << style;
    }
}

// A choice among named buttons: a click gives its index, Return the
// default button, and Escape, the close button and reject none.
TEST(QtDialogsTest, AChoiceGivesTheButtonPressedAndNothingWhenLeft) {
    // The position in this list is the result. Sorted by label, "Verwerfen" would come second with
    // index 1, so the 2 expected for the click shows that neither sorting nor button layout
    // changes the numbering.
    const QStringList buttons = {QStringLiteral("Wiederholen"), QStringLiteral("Anderswo"),
                                 QStringLiteral("Verwerfen")};
    const struct {
        const char* how;
        std::function<void(QWidget*)> act;
        std::optional<int> chosen;
    } ways[] = {
        {"click",
         [](QWidget* modal) {
             buttonNamed(qobject_cast<QMessageBox*>(modal), QStringLiteral("Verwerfen"))->click();
         },
         2},
        {"Return",
         [](QWidget* modal) {
             QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
         },
         1},
        {"Escape", pressEscape, std::nullopt},
        {"close button", [](QWidget* modal) { modal->close(); }, std::nullopt},
        {"reject", [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }, std::nullopt},
    };
    platform::QtDialogs dialogs;
    for (const auto& way : ways) {
        QStringList shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModalOpens([&](QWidget* modal) {
            shown = buttonTexts(qobject_cast<QMessageBox*>(modal));
            icon = qobject_cast<QMessageBox*>(modal)->icon();
            way.act(modal);
        });
        // The last argument is the index of the default button: 1 is "Anderswo", the one Return
        // must choose.
        EXPECT_EQ(dialogs.choice(QStringLiteral("Nicht gespeichert."), QStringLiteral("Speichern"),
                                 platform::MB_STOP, buttons, 1),
                  way.chosen)
            << way.how;
        // Works on a copy, because the order of the original list gives the indexes their meaning.
        QStringList sorted = buttons;
        sorted.sort();
        EXPECT_EQ(shown, sorted) << way.how;
        EXPECT_EQ(icon, QMessageBox::Critical) << way.how;
    }
}

// A question with a safe answer gives it for every way of leaving the box
// but a click on the other button.
TEST(QtDialogsTest, QuestionsWithASafeAnswerTakeItOnReturnEscapeAndClose) {
    const struct {
        const char* how;
        std::function<void(QWidget*)> leave;
    } ways[] = {
        {"Return",
         [](QWidget* modal) {
             QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
         }},
        {"Escape", pressEscape},
        {"close button", [](QWidget* modal) { modal->close(); }},
    };
    // The safe answer is combined with the style by OR. It names the default button and replaces
    // the Cancelled that Escape and the close button give for a plain question.
    const struct {
        int style;
        const char* defaultButton;
        Answer safe;
    } styles[] = {
        {platform::MB_YES_NO | platform::MB_SAFE_NO, "Nein", Answer::No},
        {platform::MB_YES_NO_STOP | platform::MB_SAFE_NO, "Nein", Answer::No},
        {platform::MB_YES_NO_STOP | platform::MB_SAFE_YES, "Ja", Answer::Yes},
    };
    platform::QtDialogs dialogs;
    for (const auto& style : styles) {
        for (const auto& way : ways) {
            QString defaultText;
            whenModalOpens([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                // Read before the box is left. Without a default button the text stays empty and
                // fails the comparison below instead of crashing here.
                defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
                way.leave(modal);
            });
            EXPECT_EQ(dialogs.message(QStringLiteral("Wirklich?"), QString(), style.style),
                      style.safe)
                << way.how << ", style " << style.style;
            EXPECT_EQ(defaultText, QString::fromLatin1(style.defaultButton))
                << "style " << style.style;
        }
        // The other button still answers.
        whenModalOpens([&](QWidget* modal) {
            // Clicks the opposite of the safe answer: where Yes is safe, "Nein" is pressed and No
            // expected. A box that simply returned its safe answer would pass the loop above but
            // not this.
            auto* box = qobject_cast<QMessageBox*>(modal);
            buttonNamed(box,
                        style.safe == Answer::Yes ? QStringLiteral("Nein") : QStringLiteral("Ja"))
                ->click();
        });
        EXPECT_EQ(dialogs.message(QStringLiteral("Wirklich?"), QString(), style.style),
                  style.safe == Answer::Yes ? Answer::No : Answer::Yes);
    }
}

// Two windows side by side; the one in front asks.
class BoxPlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The windows do not overlap, and their centres are roughly (170, 130) and (600, 400). A
        // box centred on the wrong one is far outside the two pixels expectNear allows.
        left.setGeometry(20, 30, 300, 200);
        right.setGeometry(420, 250, 360, 300);
        left.show();
        right.show();
    }
    // Activation reaches the window through the window system and takes a moment, so the wait has
    // to end before a dialog looks for the active window.
    static void bringToFront(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Where the next box opens, and on whom.
    struct Placement {
        // Stays null when the box opens without a parent.
        QWidget* parent = nullptr;
        QPoint centre;
    };
    // Returns before a box opens; the callback runs later and writes into the caller's object,
    // which has to live until the dialog call is over. Rejecting the box at the end lets that call
    // return.
    static void recordPlacement(Placement& placement) {
        whenModalOpens([&placement](QWidget* modal) {
            placement.parent = modal->parentWidget();
            placement.centre = modal->frameGeometry().center();
            qobject_cast<QDialog*>(modal)->reject();
        });
    }

    QWidget left;
    QWidget right;
};

void expectNear(QPoint actual, QPoint expected, const char* what) {
    // Sum of the distances in x and y: one pixel off in both directions passes, two and one does
    // not. Halving odd sizes rounds, so exact equality would be too strict.
    EXPECT_LE((actual - expected).manhattanLength(), 2)
        << what << ": at " << actual.x() << "," << actual.y() << " instead of " << expected.x()
        << "," << expected.y();
}

TEST_F(BoxPlacementTest, BoxesOpenCentredOnTheWindowThatAsks) {
    platform::QtDialogs dialogs;
    // Coming back to the left window shows that the parent is looked up for every box and not kept
    // from the first one.
    for (QWidget* window : {&left, &right, &left}) {
        bringToFront(*window);
        Placement placement;
        recordPlacement(placement);
        dialogs.message(QStringLiteral("Die Datei fehlt."), QString(), 16);
        EXPECT_EQ(placement.parent, window);
        expectNear(placement.centre, window->frameGeometry().center(), "message box");

        recordPlacement(placement);
        dialogs.input(QStringLiteral("Geben Sie die TAS ein"), QString(), QStringLiteral("90"));
        EXPECT_EQ(placement.parent, window);
        expectNear(placement.centre, window->frameGeometry().center(), "input box");
    }
}

TEST_F(BoxPlacementTest, WithoutAWindowInFrontTheBoxIsCentredOnTheScreen) {
    // SetUp has shown both windows. They must be hidden again, and the check below makes sure none
    // is left active before the box opens.
    left.hide();
    right.hide();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    platform::QtDialogs dialogs;
    Placement placement;
    recordPlacement(placement);
    dialogs.message(QStringLiteral("Die Datei fehlt."), QString(), 16);
    EXPECT_EQ(placement.parent, nullptr);
    expectNear(placement.centre, QGuiApplication::primaryScreen()->availableGeometry().center(),
               "message box");
}

TEST_F(BoxPlacementTest, ABoxOverAWindowAtTheEdgeStaysOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is 60 × 40 but starts 40 and 30 pixels before the screen's last column and row,
    // so it reaches past both. Its centre lies about 10 pixels from the right edge, and a box
    // merely centred on it would stick out.
    right.setGeometry(screen.right() - 40, screen.bottom() - 30, 60, 40);
    bringToFront(right);
    platform::QtDialogs dialogs;
    QRect box;
    // The frame is measured, not just the contents, so the title bar has to fit on the screen too.
    whenModalOpens([&box](QWidget* modal) {
        box = modal->frameGeometry();
        qobject_cast<QDialog*>(modal)->reject();
    });
    dialogs.message(QStringLiteral("Eine lange Meldung, die breiter ist als das Fenster."),
                    QString(), 0);
    EXPECT_TRUE(screen.contains(box))
        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
}

// The file dialog opens in the proposed folder with the proposed name, in
// German, and gives the file chosen; cancel gives nothing.
TEST(QtDialogsTest, TheFileDialogProposesAFileAndCancelGivesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The name ends in something that is no ordinary file extension. It must come back exactly as
    // proposed, with no extension added.
    const QString proposed = folder.filePath(QStringLiteral("flughafn.dat.kopie-20270621-143000"));
    platform::QtDialogs dialogs;
    QString title;
    QString accept;
    QStringList selected;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        accept = dialog->labelText(QFileDialog::Accept);
        selected = dialog->selectedFiles();
        // QFileDialog narrows accept() to protected, while in QDialog it is public; calling
        // through the base still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(dialogs.fileToWrite(QStringLiteral("Anderswo speichern"), proposed), proposed);
    EXPECT_EQ(title, QStringLiteral("Anderswo speichern"));
    EXPECT_EQ(accept, QStringLiteral("Speichern"));
    EXPECT_EQ(selected, QStringList{proposed});

    whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialogs.fileToWrite(QStringLiteral("Anderswo speichern"), proposed), std::nullopt);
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
        // The leading blank must survive: input() hands back the text as typed and leaves trimming
        // to its caller.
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

    // Accepting an emptied field is an answer, an empty text, whereas the cancel above gives no
    // value. The comparison below would fail for an empty optional.
    whenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        dialog->setTextValue(QString());
        dialog->accept();
    });
    EXPECT_EQ(dialogs.input(QStringLiteral("Variation"), QString(), QStringLiteral("2")),
              QString());
}

}  // namespace
