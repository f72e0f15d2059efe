#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace windows {

class WindowRegistry;

// speichern: saves the main window's route under a short name, with its
// description, as a route file or as a GPX route. Made afresh for every
// opening and thrown away whenever it closes.
class RouteSaveWindow : public QDialog {
    Q_OBJECT
  public:
    explicit RouteSaveWindow(windows::WindowRegistry& registry);

  public slots:
    // "abbrechen", Escape and the close button: nothing is written.
    void reject() override;

  private:
    void buildControls();
    void chooseListedFile();
    void followName();
    void limitDescription();
    void save();
    void saveGpx();
    void closeWindow();

    windows::WindowRegistry& registry_;

    QLabel* Bezeichnung4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* Datei1 = nullptr;
    QLabel* Bezeichnung3 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QLabel* Bezeichnung2 = nullptr;
    QLabel* Bezeichnung1 = nullptr;
    QPushButton* Befehl2 = nullptr;
    QPushButton* Befehl1 = nullptr;
    QPushButton* Befehl3 = nullptr;
    QLabel* Bezeichnung5 = nullptr;
    QLabel* Ordner = nullptr;
};

}  // namespace windows
