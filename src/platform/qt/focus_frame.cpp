#include "platform/qt/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// Wide enough to be seen at a glance, dark blue as the program's highlights.
constexpr int FRAME_WIDTH = 2;
const QColor FRAME_COLOUR(0, 0, 160);

class FocusFrame final : public QWidget {
  public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Fokusrahmen"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(FRAME_COLOUR, FRAME_WIDTH);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(FRAME_WIDTH / 2.0, FRAME_WIDTH / 2.0,
                                                 -FRAME_WIDTH / 2.0, -FRAME_WIDTH / 2.0));
    }
};

// Moves one frame to the control with the focus and keeps it around the
// control while the control moves, changes its size or hides.
class FocusTracker final : public QObject {
  public:
    explicit FocusTracker(QApplication& application) : QObject(&application) {
        connect(&application, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { follow(now); });
    }

    QWidget* frameOf(const QWidget* control) const {
        return control != nullptr && control == target_ && frame_ != nullptr && !frame_->isHidden()
                   ? frame_.data()
                   : nullptr;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target_) {
            switch (event->type()) {
                case QEvent::Move:
                case QEvent::Resize:
                case QEvent::Show:
                case QEvent::Hide:
                case QEvent::ParentChange:
                    place();
                    break;
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void follow(QWidget* control) {
        if (target_ != nullptr) {
            target_->removeEventFilter(this);
        }
        target_ = control;
        // A window itself, or a control without a parent to draw in, gets
        // no frame.
        if (target_ == nullptr || target_->isWindow() || target_->parentWidget() == nullptr) {
            if (frame_ != nullptr) {
                frame_->hide();
            }
            target_ = nullptr;
            return;
        }
        target_->installEventFilter(this);
        place();
    }

    void place() {
        if (target_ == nullptr) {
            return;
        }
        QWidget* parent = target_->parentWidget();
        if (frame_ == nullptr || frame_->parentWidget() != parent) {
            delete frame_.data();
            frame_ = new FocusFrame(parent);
        }
        if (!target_->isVisible()) {
            frame_->hide();
            return;
        }
        // On the control's own edge: a frame outside it would be cut off
        // where the control fills its parent (a button in a button row).
        frame_->setGeometry(target_->geometry());
        frame_->show();
        frame_->raise();
    }

    QPointer<QWidget> target_;
    QPointer<FocusFrame> frame_;
};

FocusTracker* tracker = nullptr;

}  // namespace

void showFocusFrames(QApplication& application) {
    if (tracker == nullptr) {
        tracker = new FocusTracker(application);
    }
}

QWidget* focusFrameOf(const QWidget* control) {
    return tracker != nullptr ? tracker->frameOf(control) : nullptr;
}

}  // namespace platform
