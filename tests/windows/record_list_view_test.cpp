#include "windows/record_list_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

namespace {

using windows::RecordListView;

const QStringList LIST = {QStringLiteral("Aachen"), QStringLiteral("Bonn"),
                          QStringLiteral("Celle")};

// The list changes under a selection when an airfield leaves it for the
// information window, comes back at its end, or a place is added or
// deleted. The selection follows its record, or goes with it, and never
// slides onto the neighbour that moved into its row.
TEST(RecordListViewTest, TheSelectionStaysOnItsRecordOrGoesAfterAListChange) {
    const struct {
        const char* change;
        QStringList after;
        int selectedRowAfter;  // -1: nothing selected
    } cases[] = {
        {"unchanged", LIST, 1},
        {"an entry added behind it", LIST + QStringList{QStringLiteral("Dahn")}, 1},
        {"the selected entry taken out", {QStringLiteral("Aachen"), QStringLiteral("Celle")}, -1},
        {"an entry before it taken out", {QStringLiteral("Bonn"), QStringLiteral("Celle")}, 0},
        {"an entry put in before it",
         {QStringLiteral("Aachen"), QStringLiteral("Alsdorf"), QStringLiteral("Bonn")},
         2},
        {"the list emptied", {}, -1},
    };
    for (const auto& c : cases) {
        RecordListView view;
        view.showRecords(LIST);
        view.selectRow(1);
        ASSERT_EQ(view.selectedRow(), 1);
        QSignalSpy selected(&view, &RecordListView::rowSelected);

        view.showRecords(c.after);

        EXPECT_EQ(view.selectedRow(), c.selectedRowAfter) << c.change;
        if (c.selectedRowAfter >= 0) {
            EXPECT_EQ(view.recordAt(view.selectedRow()), QStringLiteral("Bonn")) << c.change;
        }
        // Restoring the selection is no pick of the user's: nothing is sent on.
        EXPECT_EQ(selected.count(), 0) << c.change;
    }
}

TEST(RecordListViewTest, ALineShowsNameAndCoordinatesAndKeepsTheWholeRecord) {
    const QString record =
        QStringLiteral("Aachen-Merzbrück     5049N 0611E ???\u00ce??? 2 xx   ??");
    RecordListView view;
    view.showRecords(QStringList{record});
    EXPECT_EQ(view.model()->index(0, 0).data().toString(),
              QStringLiteral("Aachen-Merzbrück     5049N 0611E"));
    EXPECT_EQ(view.recordAt(0), record);
}

}  // namespace
