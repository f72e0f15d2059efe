#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace windows {

// Where a control sits in its parent, in twips, as the layout tables give it.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Gives a control its name (tests find it by that) and its place.
void placeControl(QWidget* control, const QString& name, const TwipsRect& rect);

template <typename T>
T* makeControl(QWidget* parent, const QString& name, const TwipsRect& rect) {
    auto* control = new T(parent);
    placeControl(control, name, rect);
    return control;
}

// A caption that wraps and starts at the top left, as the windows' labels do.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const TwipsRect& rect);

// A yellow field that shows one value as plain text (a typed "<" is no markup).
QLabel* makeValueLabel(QWidget* parent, const QString& name, const TwipsRect& rect);

// A text box that shows what the program writes into it and takes neither
// typing nor the focus.
QLineEdit* makeShownText(QWidget* parent, const QString& name, const QString& text,
                         const TwipsRect& rect);

// A button that Return does not press unless it is made the default.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const TwipsRect& rect);

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption,
                         const TwipsRect& rect);

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption,
                        const TwipsRect& rect);

// A frame groups option buttons, so that choosing in one leaves the others alone.
QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption,
                     const TwipsRect& rect);

// A drawn rectangle; it lies below the controls and takes no input.
QFrame* makeShape(QWidget* parent, const QString& name, const TwipsRect& rect);

// A list with one selected entry at most.
QListWidget* makeList(QWidget* parent, const QString& name, const TwipsRect& rect);

}  // namespace windows
