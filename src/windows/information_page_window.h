#pragma once

#include <QWidget>

class QPushButton;

namespace platform {
class DrawingSurfaceWidget;
}

namespace windows {

class WindowRegistry;

// Hinweis: the page on which "Infos zum Programm" writes what the program is.
class InformationPageWindow : public QWidget {
    Q_OBJECT
  public:
    explicit InformationPageWindow(windows::WindowRegistry& registry, QWidget* parent = nullptr);

    // Writes the page afresh from the top.
    void writePage();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    platform::DrawingSurfaceWidget* surface_ = nullptr;
    QPushButton* Befehl1 = nullptr;
};

}  // namespace windows
