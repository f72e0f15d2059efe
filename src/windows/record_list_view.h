#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

namespace windows {

// The records of one of the main window's lists. It keeps a shared copy of
// the list it shows, so an unchanged list costs nothing to check and a list
// changed elsewhere never leaves the view reading past its end.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Takes over `records` when they differ from what is shown; true when
    // the view had to be reset.
    bool show(const QStringList& records);
    const QStringList& records() const { return records_; }

  private:
    QStringList records_;
};

// A single-selection list of fixed-width records (airfields or places). The
// airfield database holds tens of thousands of records, so every row has the
// same height and is never measured one by one.
class RecordListView : public QListView {
    Q_OBJECT
  public:
    explicit RecordListView(QWidget* parent = nullptr);

    // Shows `records`, keeping the selected row and the scroll position
    // where the list still has them.
    void showRecords(const QStringList& records);
    // The selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);
    int count() const { return model_->rowCount(); }
    QString recordAt(int row) const { return model_->records().value(row); }

  signals:
    // An entry was chosen by a click or the keyboard, also a click on the
    // entry that is selected already.
    void rowSelected(int row);
    void rowDoubleClicked(int row);
    void enterPressed(int row);
    // The right mouse button went down; the entry under it, if any, has
    // been selected first.
    void rightButtonPressed();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    RecordListModel* model_;
    bool restoring_ = false;  // a selection put back is no new choice
};

}  // namespace windows
