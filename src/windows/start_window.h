#pragma once

#include <QIcon>
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class DrawingSurfaceWidget;
}

namespace windows {

class WindowRegistry;

// Startform: greets the user and leads into the program.
class StartWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StartWindow(windows::WindowRegistry& registry);

    // The logo as the program's window icon, 32 × 32 pixels.
    static QIcon programIcon();

  public slots:
    // "START des Programmes": the run's settings, then the main window.
    void startProgram();
    // "Infos zum Programm".
    void showProgramInfo();

  protected:
    // Before START nothing else is open: closing the start window ends the run.
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter press the default button, "START des Programmes".
    void keyPressEvent(QKeyEvent* event) override;

  private:
    windows::WindowRegistry& registry_;

    QLabel* Bezeichnung1;
    QLabel* Bezeichnung2;
    QLabel* Bezeichnung3;
    platform::DrawingSurfaceWidget* Bild1;
    QLabel* Bezeichnung4;
    QLabel* Bezeichnung5;
    QLabel* Bezeichnung6;
    QPushButton* Befehl2;
    QPushButton* Befehl1;
};

}  // namespace windows
