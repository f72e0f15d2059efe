#include "windows/record_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "airfields/airfield_record.h"

namespace windows {

int RecordListModel::count() const {
    // The size the view was told of: a store changed since is shown anew
    // before the view reads it again.
    return store_ != nullptr ? storeSize_ : int(records_.size());
}

QModelIndex RecordListModel::index(int row, int column, const QModelIndex& parent) const {
    return column == 0 && row >= 0 && row < count() && !parent.isValid() ? createIndex(row, 0)
                                                                         : QModelIndex();
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QString RecordListModel::recordAt(int row) const {
    if (row < 0 || row >= count()) {
        return QString();
    }
    if (store_ != nullptr) {
        return row < store_->size() ? store_->record(row) : QString();
    }
    return records_.at(row);
}

int RecordListModel::rowOf(const QString& record) const {
    return store_ != nullptr ? store_->indexOf(record) : int(records_.indexOf(record));
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count()) {
        return {};
    }
    // The list keeps whole records; a line shows what a pilot picks by, the
    // name and the coordinates, and not the first stored characters of the
    // frequency that a wide list would cut anywhere.
    if (store_ != nullptr) {
        return index.row() < store_->size()
                   ? airfields::toDisplayText(store_->placeText(index.row()))
                   : QString();
    }
    return airfields::toDisplayText(airfields::placeText(records_.at(index.row())));
}

bool RecordListModel::show(const QStringList& records) {
    // Equal shared data compares in constant time, which keeps the check
    // cheap after every action of the window.
    if (store_ == nullptr && records_ == records) {
        return false;
    }
    beginResetModel();
    store_ = nullptr;
    records_ = records;
    endResetModel();
    return true;
}

bool RecordListModel::show(const airfields::AirfieldStore& store) {
    if (store_ == &store && storeRevision_ == store.revision()) {
        return false;
    }
    beginResetModel();
    records_.clear();
    store_ = &store;
    storeRevision_ = store.revision();
    storeSize_ = store.size();
    endResetModel();
    return true;
}

RecordListView::RecordListView(QWidget* parent)
    : QListView(parent), model_(new RecordListModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    selectedRecord_ = model_->recordAt(current.row());
                }
                if (current.isValid() && !restoring_) {
                    emit rowSelected(current.row());
                }
            });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

void RecordListView::showRecords(const QStringList& records) {
    keepSelectionWhile([this, &records] { return model_->show(records); });
}

void RecordListView::showRecords(const airfields::AirfieldStore& store) {
    keepSelectionWhile([this, &store] { return model_->show(store); });
}

template <typename Show>
void RecordListView::keepSelectionWhile(Show show) {
    const int row = selectedRow();
    const QString selected = selectedRecord_;
    const int scrolled = verticalScrollBar()->value();
    if (!show()) {
        return;
    }
    fitGridToRows();
    // The reset dropped the selection. It comes back on the same record
    // wherever that now stands, never on a neighbour that moved into its row.
    if (row >= 0) {
        int found = model_->recordAt(row) == selected ? row : -1;
        if (found < 0) {
            found = model_->rowOf(selected);
        }
        if (found >= 0) {
            restoring_ = true;
            selectionModel()->setCurrentIndex(model_->index(int(found)),
                                              QItemSelectionModel::ClearAndSelect);
            restoring_ = false;
        }
    }
    verticalScrollBar()->setValue(scrolled);
}

void RecordListView::fitGridToRows() {
    const int rows = model_->rowCount();
    const QSize grid = rows > 0 ? sizeHintForIndex(model_->index(rows - 1)) : QSize();
    if (grid != gridSize()) {
        setGridSize(grid);
    }
}

void RecordListView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitGridToRows();
    }
}

int RecordListView::selectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void RecordListView::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = model_->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void RecordListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    QListView::mousePressEvent(event);
    // A click on the entry that is still selected chooses it again: the
    // other list may have been clicked meanwhile, and the last click decides.
    const QModelIndex clicked = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && clicked.isValid() && clicked == before &&
        currentIndex() == before && selectionModel()->isSelected(clicked)) {
        emit rowSelected(clicked.row());
    }
    if (event->button() == Qt::RightButton) {
        emit rightButtonPressed();
    }
}

void RecordListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second right click is still a right click, never a pick.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void RecordListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const int row = selectedRow();
        if (row >= 0) {
            emit enterPressed(row);
        }
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace windows
