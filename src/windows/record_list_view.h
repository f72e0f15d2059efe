#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <cstdint>

#include "airfields/airfield_store.h"

namespace windows {

// The records of a list: the airfield store, read in place (rows are
// decoded as they are drawn, never copied), or a list of places, of which
// it keeps a shared copy. An unchanged list costs nothing to check, and a
// list changed elsewhere never leaves the view reading past its end: the
// view is reset the next time it is shown.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The view lays out every row when it is shown or reset (tens of
    // thousands for the airfields): an index is made without the checks
    // through rowCount() and columnCount().
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;

    // Shows `records` (or `store`, which must outlive the view) when they
    // differ from what is shown; true when the view had to be reset.
    bool show(const QStringList& records);
    bool show(const airfields::AirfieldStore& store);
    // The record at `row` as text; empty outside the list.
    QString recordAt(int row) const;
    // The row of the first record equal to `record`, or -1.
    int rowOf(const QString& record) const;

  private:
    int count() const;

    QStringList records_;
    const airfields::AirfieldStore* store_ = nullptr;
    // The store's revision and size when it was last shown.
    std::uint64_t storeRevision_ = 0;
    int storeSize_ = 0;
};

// A single-selection list of fixed-width records (airfields or places). The
// airfield database holds tens of thousands of records, so every row has the
// same height and is never measured one by one.
class RecordListView : public QListView {
    Q_OBJECT
  public:
    explicit RecordListView(QWidget* parent = nullptr);

    // Shows `records` or the airfield store, keeping the selected row and
    // the scroll position where the list still has them.
    void showRecords(const QStringList& records);
    void showRecords(const airfields::AirfieldStore& store);
    // The selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);
    int count() const { return model_->rowCount(); }
    QString recordAt(int row) const { return model_->recordAt(row); }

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
    void changeEvent(QEvent* event) override;

  private:
    // Every row is as large as the last one (uniform item sizes take the
    // last row's size); with a grid of that size the view places the rows,
    // a hundred thousand of them in a large database, without asking each
    // for its size. Made anew whenever the rows or their font change.
    void fitGridToRows();
    // Shows what `show` puts into the model, then brings back the selection.
    template <typename Show>
    void keepSelectionWhile(Show show);

    RecordListModel* model_;
    bool restoring_ = false;  // a selection put back is no new choice
    // The selected record as it was when it was selected: the store may
    // have changed under the view since.
    QString selectedRecord_;
};

}  // namespace windows
