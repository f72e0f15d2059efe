#pragma once

#include <QWidget>
#include <cstddef>
#include <vector>

class QLabel;
class QTimer;

namespace platform {
class DrawingSurfaceWidget;
}

namespace windows {

class WindowRegistry;

// zerstoren: the fake alarm behind "nicht drücken". It counts down, flashes,
// admits to the joke and goes away by itself.
class JokeWindow : public QWidget {
    Q_OBJECT
  public:
    explicit JokeWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    // One step of the countdown; Zeit1 calls it every 900 ms while the
    // window is shown.
    void tick();
    // One colour of the "BUMM" flashing; its own timer calls it.
    void flashStep();
    bool flashing() const { return flashIndex_ < flashColours_.size(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The joke cannot be cut short: the window goes when it is over.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setBackground(int paletteColour);

    windows::WindowRegistry& registry_;
    platform::DrawingSurfaceWidget* surface_ = nullptr;
    QLabel* Bezeichnung1 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QTimer* Zeit1 = nullptr;
    QTimer* flashTimer_ = nullptr;
    std::vector<int> flashColours_;
    std::size_t flashIndex_ = 0;
};

}  // namespace windows
