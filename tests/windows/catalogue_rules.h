#pragma once

// The rules every window of the program keeps, as the windows catalogue lists
// them: caption, size in twips, background, where it opens, and each control
// once under its name, of its kind, with its caption, in its container and
// where the layout fixes it; controls inside their window and not on top of
// each other. A window's own test can call checkCatalogueWindow() on it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/qt/control_style.h"
#include "platform/qt/twips.h"

namespace catalogue {

enum class Kind {
    Button,
    Label,
    TextBox,
    CheckBox,
    Option,
    Frame,
    List,
    Picture,  // a drawing surface or container; any widget
    Image,
    Shape,
    Line,
    Slider,
    FileList,
    Timer,
};

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;  // 0: only the top left corner is fixed
    double height = 0;
};

struct Control {
    QString name;
    Kind kind = Kind::Label;
    std::optional<QString> caption;             // where the catalogue gives the exact text
    QString container;                          // the frame or picture it lies in
    std::optional<Rect> place;                  // in its container, where the layout fixes it
    std::optional<double> points;               // font size, where it is fixed
    std::optional<platform::Color> text;        // text colour
    std::optional<platform::Color> background;  // background colour
};

enum class Placement { TopLeft, At, Anywhere };

struct Window {
    QString name;
    QString caption;
    double width = 0;
    double height = 0;
    std::optional<platform::Color> background;  // none: the system's colour
    Placement placement = Placement::Anywhere;
    double left = 0;
    double top = 0;
    std::vector<Control> controls;
    // Pairs that may lie on top of each other (buttons shown by turns).
    std::vector<std::pair<QString, QString>> mayOverlap;
    // Controls that may reach past their container's edge.
    QStringList mayReachOut;
};

inline Window window(const QString& name, const QString& caption, double width, double height,
                     std::optional<platform::Color> background, Placement placement,
                     double left = 0, double top = 0) {
    Window w;
    w.name = name;
    w.caption = caption;
    w.width = width;
    w.height = height;
    w.background = background;
    w.placement = placement;
    w.left = left;
    w.top = top;
    return w;
}

inline Control control(const QString& name, Kind kind, std::optional<QString> caption = {},
                       std::optional<Rect> place = {}) {
    Control c;
    c.name = name;
    c.kind = kind;
    c.caption = std::move(caption);
    c.place = place;
    return c;
}

// Control i of an array, named as the windows name it: "Option1(3)".
inline QString member(const QString& array, int index) {
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

inline std::vector<Control> array(const QString& name, Kind kind, const std::vector<int>& indices,
                                  const std::function<std::optional<QString>(int)>& caption = {}) {
    std::vector<Control> members;
    for (int index : indices) {
        members.push_back(control(member(name, index), kind,
                                  caption ? caption(index) : std::optional<QString>()));
    }
    return members;
}

inline std::vector<int> range(int first, int last, int step = 1) {
    std::vector<int> values;
    for (int v = first; v <= last; v += step) {
        values.push_back(v);
    }
    return values;
}

inline void append(std::vector<Control>& to, const std::vector<Control>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

inline bool isKind(QObject* object, Kind kind) {
    auto* widget = qobject_cast<QWidget*>(object);
    switch (kind) {
        case Kind::Button:
            return qobject_cast<QPushButton*>(object) != nullptr;
        case Kind::Label:
            return qobject_cast<QLabel*>(object) != nullptr;
        case Kind::TextBox:
            return qobject_cast<QLineEdit*>(object) || qobject_cast<QTextEdit*>(object) ||
                   qobject_cast<QPlainTextEdit*>(object);
        case Kind::CheckBox:
            return qobject_cast<QCheckBox*>(object) != nullptr;
        case Kind::Option:
            return qobject_cast<QRadioButton*>(object) != nullptr;
        case Kind::Frame:
            return qobject_cast<QGroupBox*>(object) != nullptr;
        case Kind::List:
        case Kind::FileList:
            return qobject_cast<QAbstractItemView*>(object) != nullptr;
        case Kind::Slider:
            return qobject_cast<QAbstractSlider*>(object) != nullptr;
        case Kind::Timer:
            return qobject_cast<QTimer*>(object) != nullptr;
        case Kind::Picture:
        case Kind::Image:
        case Kind::Shape:
        case Kind::Line:
            return widget != nullptr;
    }
    return false;
}

inline QString captionOf(QObject* object) {
    if (auto* label = qobject_cast<QLabel*>(object)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        return button->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(object)) {
        return frame->title();
    }
    if (auto* line = qobject_cast<QLineEdit*>(object)) {
        return line->text();
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(object)) {
        return text->toPlainText();
    }
    if (auto* text = qobject_cast<QTextEdit*>(object)) {
        return text->toPlainText();
    }
    return QString();
}

// Frames, shapes and pictures may enclose other controls.
inline bool encloses(Kind kind) {
    return kind == Kind::Frame || kind == Kind::Shape || kind == Kind::Picture;
}

inline QRect inWindow(QWidget* widget, QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Two rectangles lie on top of each other when they share more than a pixel
// each way; neighbours rounded from twips may touch.
inline bool overlaps(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.width() > 1 && common.height() > 1;
}

inline void checkCatalogueWindow(QWidget& window, const Window& entry) {
    SCOPED_TRACE(entry.name.toStdString());
    EXPECT_EQ(window.objectName(), entry.name);
    EXPECT_EQ(window.windowTitle(), entry.caption);
    EXPECT_EQ(window.size(), QSize(platform::twips(entry.width), platform::twips(entry.height)));
    if (entry.background) {
        EXPECT_EQ(window.palette().color(QPalette::Window), platform::toQColor(*entry.background));
    }
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QPoint usable = screen ? screen->availableGeometry().topLeft() : QPoint();
    if (entry.placement == Placement::TopLeft) {
        EXPECT_EQ(window.pos(), usable) << "opens at the top left corner";
    } else if (entry.placement == Placement::At) {
        EXPECT_EQ(window.pos(),
                  usable + QPoint(platform::twips(entry.left), platform::twips(entry.top)));
    }

    // Every name once, every array with exactly its indices.
    QHash<QString, QSet<int>> arrays;
    std::vector<std::pair<const Control*, QWidget*>> placed;
    for (const Control& c : entry.controls) {
        SCOPED_TRACE(c.name.toStdString());
        const QList<QObject*> found = window.findChildren<QObject*>(c.name);
        ASSERT_EQ(found.size(), 1) << "exactly one control of this name";
        QObject* object = found.first();
        EXPECT_TRUE(isKind(object, c.kind)) << object->metaObject()->className();
        const qsizetype bracket = c.name.indexOf(QLatin1Char('('));
        if (bracket > 0) {
            arrays[c.name.left(bracket)].insert(c.name.mid(bracket + 1).chopped(1).toInt());
        }
        if (c.caption) {
            EXPECT_EQ(captionOf(object), *c.caption);
        }
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == nullptr) {
            continue;
        }
        if (!c.container.isEmpty()) {
            QWidget* up = widget->parentWidget();
            while (up != nullptr && up != &window && up->objectName() != c.container) {
                up = up->parentWidget();
            }
            EXPECT_TRUE(up != nullptr && up->objectName() == c.container)
                << "lies in " << c.container.toStdString();
        }
        if (c.place) {
            const Rect& r = *c.place;
            if (r.width == 0) {
                EXPECT_EQ(widget->pos(), platform::twipsRect(r.left, r.top, 0, 0).topLeft());
            } else {
                EXPECT_EQ(widget->geometry(),
                          platform::twipsRect(r.left, r.top, r.width, r.height));
            }
        }
        if (c.points) {
            EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), *c.points);
        }
        if (c.text) {
            EXPECT_EQ(widget->palette().color(widget->foregroundRole()),
                      platform::toQColor(*c.text));
        }
        if (c.background) {
            EXPECT_EQ(widget->palette().color(widget->backgroundRole()),
                      platform::toQColor(*c.background));
        }
        // Inside its container (the window's surface for most).
        if (!entry.mayReachOut.contains(c.name) && widget->parentWidget() != nullptr) {
            const QRect inside(QPoint(0, 0), widget->parentWidget()->size());
            EXPECT_TRUE(inside.contains(widget->geometry()))
                << "reaches out of " << widget->parentWidget()->objectName().toStdString();
        }
        placed.emplace_back(&c, widget);
    }
    for (auto it = arrays.cbegin(); it != arrays.cend(); ++it) {
        const QRegularExpression pattern(
            QStringLiteral("^%1\\((\\d+)\\)$").arg(QRegularExpression::escape(it.key())));
        QSet<int> present;
        for (QObject* object : window.findChildren<QObject*>(pattern)) {
            present.insert(pattern.match(object->objectName()).captured(1).toInt());
        }
        EXPECT_EQ(present, it.value()) << it.key().toStdString() << " has other indices";
    }

    // No control lies on another, unless one encloses the other or the two
    // are shown by turns.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& [a, wa] = placed[i];
            const auto& [b, wb] = placed[j];
            if (wa->isAncestorOf(wb) || wb->isAncestorOf(wa)) {
                continue;
            }
            const QRect ra = inWindow(wa, &window);
            const QRect rb = inWindow(wb, &window);
            if (!overlaps(ra, rb)) {
                continue;
            }
            if ((encloses(a->kind) && ra.contains(rb)) || (encloses(b->kind) && rb.contains(ra))) {
                continue;
            }
            const bool allowed = std::any_of(
                entry.mayOverlap.begin(), entry.mayOverlap.end(), [&](const auto& pair) {
                    return (pair.first == a->name && pair.second == b->name) ||
                           (pair.first == b->name && pair.second == a->name);
                });
            EXPECT_TRUE(allowed) << a->name.toStdString() << " lies on " << b->name.toStdString();
        }
    }
}

}  // namespace catalogue
