#include "windows/record_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "airfields/airfield_record.h"

namespace windows {

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(records_.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= records_.size()) {
        return {};
    }
    // The list keeps whole records; a line shows what a pilot picks by, the
    // name and the coordinates, and not the first stored characters of the
    // frequency that a wide list would cut anywhere.
    return airfields::placeText(records_.at(index.row()));
}

bool RecordListModel::show(const QStringList& records) {
    // Equal shared data compares in constant time, which keeps the check
    // cheap after every action of the window.
    if (records_ == records) {
        return false;
    }
    beginResetModel();
    records_ = records;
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
                if (current.isValid() && !restoring_) {
                    emit rowSelected(current.row());
                }
            });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

void RecordListView::showRecords(const QStringList& records) {
    const int row = selectedRow();
    const QString selected = recordAt(row);
    const int scrolled = verticalScrollBar()->value();
    if (!model_->show(records)) {
        return;
    }
    // The reset dropped the selection. It comes back on the same record
    // wherever that now stands, never on a neighbour that moved into its row.
    if (row >= 0) {
        const QStringList& shown = model_->records();
        qsizetype found = row < shown.size() && shown.at(row) == selected ? row : -1;
        if (found < 0) {
            found = shown.indexOf(selected);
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
