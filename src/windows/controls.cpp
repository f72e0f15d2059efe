#include "windows/controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/twips.h"

namespace windows {

namespace {

constexpr platform::Color VALUE_BACKGROUND = platform::Color::fromBgr(0x0000FFFF);

}  // namespace

void placeControl(QWidget* control, const QString& name, const TwipsRect& rect) {
    control->setObjectName(name);
    platform::setTwipsGeometry(control, rect.left, rect.top, rect.width, rect.height);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const TwipsRect& rect) {
    auto* label = makeControl<QLabel>(parent, name, rect);
    label->setText(caption);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* makeValueLabel(QWidget* parent, const QString& name, const TwipsRect& rect) {
    auto* label = makeControl<QLabel>(parent, name, rect);
    label->setTextFormat(Qt::PlainText);
    label->setText(QStringLiteral("0"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    platform::setControlColors(label, VALUE_BACKGROUND);
    return label;
}

QLineEdit* makeShownText(QWidget* parent, const QString& name, const QString& text,
                         const TwipsRect& rect) {
    auto* box = makeControl<QLineEdit>(parent, name, rect);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFrame(false);
    box->setText(text);
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const TwipsRect& rect) {
    auto* button = makeControl<QPushButton>(parent, name, rect);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption,
                         const TwipsRect& rect) {
    auto* option = makeControl<QRadioButton>(parent, name, rect);
    option->setText(caption);
    return option;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption,
                        const TwipsRect& rect) {
    auto* box = makeControl<QCheckBox>(parent, name, rect);
    box->setText(caption);
    return box;
}

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption,
                     const TwipsRect& rect) {
    auto* frame = makeControl<QGroupBox>(parent, name, rect);
    frame->setTitle(caption);
    return frame;
}

QFrame* makeShape(QWidget* parent, const QString& name, const TwipsRect& rect) {
    auto* shape = makeControl<QFrame>(parent, name, rect);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

QListWidget* makeList(QWidget* parent, const QString& name, const TwipsRect& rect) {
    auto* list = makeControl<QListWidget>(parent, name, rect);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace windows
