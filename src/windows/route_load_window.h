#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace windows {

class WindowRegistry;

// laden: picks a route file (or a GPX route) of the data directory, shows
// its description and hands the route to the main window. Thrown away by
// "abbrechen"; after a load only hidden, so the choice is still there the
// next time.
class RouteLoadWindow : public QDialog {
    Q_OBJECT
  public:
    explicit RouteLoadWindow(windows::WindowRegistry& registry);

  public slots:
    // "abbrechen", Escape and the close button: nothing is read.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void listFiles();
    QListWidgetItem* chosenItem() const;
    void chooseFile();
    void load();

    windows::WindowRegistry& registry_;

    QFrame* Figur1 = nullptr;
    QFrame* Figur2 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QListWidget* Datei1 = nullptr;
    QLabel* Bezeichnung4 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Bezeichnung5 = nullptr;
    QLabel* Bezeichnung6 = nullptr;
    QPushButton* Befehl1 = nullptr;
    QPushButton* Befehl2 = nullptr;
};

}  // namespace windows
