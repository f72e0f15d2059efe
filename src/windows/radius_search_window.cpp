/*
 * Lists the places within a radius around a centre and leads on to the map, the print and the
 * airfield details of that search. The slider, the filter boxes, the place lists and the
 * coordinate dialog each change one input and then call runSearch, which reads the files,
 * refreshes the lists and replaces listing_. The centre lives in the label suchort and the filter
 * in the check boxes, while the radius travels through the shared search state. The window is
 * hidden rather than destroyed, and event decides which activations count as a fresh entry and run
 * activate.
 */
#include "windows/radius_search_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <memory>

#include "airfields/airfield_info.h"
#include "airfields/airfield_record.h"
#include "platform/qt/control_style.h"
#include "platform/qt/drawing_surface_widget.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/twips.h"
#include "search/footer_setting.h"
#include "search/listing_print.h"
#include "search/search_data.h"
#include "search/search_info_texts.h"
#include "windows/controls.h"
#include "windows/listing_view.h"
#include "windows/radius_map_window.h"
#include "windows/record_list_view.h"
#include "windows/shared_state.h"
#include "windows/window_names.h"
#include "windows/window_registry.h"

namespace windows {

namespace {

// All positions here are in twips, 1440 to the inch, so at 96 dpi 15 twips make a pixel and the
// window is 9480 / 15 = 632 pixels wide.
constexpr double WINDOW_WIDTH = 9480;
constexpr double WINDOW_HEIGHT = 6915;
constexpr double LINE_Y = 2475;
// Left, top, width and height. The info line ends at 2250 + 210 = 2460, the line follows at 2475
// and the listing starts at 2520; it ends at 2520 + 4350 = 6870, just inside the height of 6915.
// Moving one of them means moving the others.
const TwipsRect LISTING_AREA{30, 2520, 9420, 4350};

const QString CONTROL_FONT = QStringLiteral("MS Sans Serif");
constexpr double CONTROL_POINTS = 8.25;
const platform::Color CAPTION_BLUE = platform::paletteColor(9);

}  // namespace

RadiusSearchWindow::RadiusSearchWindow(windows::WindowRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry) {
    buildControls();
    loadStep();
    // Connected last, so that the starting values set in buildControls, such as the slider's 50,
    // do not start a search while the window is still being made.
    connectActions();
}

QString RadiusSearchWindow::centreText() const {
    return suchort->text();
}

// Changes only the label. A caller that wants the listing to follow must call runSearch
// afterwards.
void RadiusSearchWindow::setCentreText(const QString& text) {
    suchort->setText(text);
}

// Creates the controls and their starting state only; no action is connected yet. Controls made
// with Rahmen1 as parent are placed relative to that frame, so the slider at 90, 225 lies at 150,
// 1485 of the window.
void RadiusSearchWindow::buildControls() {
    setObjectName(windows::SEARCH_WINDOW);
    setWindowTitle(QStringLiteral("Übersicht"));
    setFont(platform::programFont(CONTROL_FONT, CONTROL_POINTS));
    platform::setSurfaceColor(this, platform::WHITE);
    platform::setFixedClientSizeTwips(this, WINDOW_WIDTH, WINDOW_HEIGHT);

    // Created before the other children, because Qt stacks later siblings on top. Made after them,
    // this surface would cover them, as it fills the whole window.
    surface_ = new platform::DrawingSurfaceWidget(this, platform::WHITE);
    surface_->setObjectName(QStringLiteral("Form1_surface"));
    platform::setTwipsGeometry(surface_, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    // Without tracking, Qt reports mouse moves only while a button is held, and the info line
    // would not follow the pointer.
    surface_->setMouseTracking(true);

    const QFont listFont = platform::programFont(QStringLiteral("Courier"), 9.75);
    Bezeichnung1 = makeLabel(this, QStringLiteral("Bezeichnung1"), QStringLiteral("Flugplätze"),
                             {60, 15, 4590, 225});
    Liste1 = makeControl<RecordListView>(this, QStringLiteral("Liste1"), {60, 240, 4590, 990});
    Liste1->setFont(listFont);
    Bezeichnung4 =
        makeLabel(this, QStringLiteral("Bezeichnung4"),
                  QStringLiteral("individuell eingegebene Plätze"), {4740, 15, 4590, 225});
    Liste2 = makeControl<RecordListView>(this, QStringLiteral("Liste2"), {4740, 240, 4590, 990});
    Liste2->setFont(listFont);

    Rahmen1 = makeFrame(this, QStringLiteral("Rahmen1"), QStringLiteral("Suche im Umkreis von..."),
                        {60, 1260, 6720, 975});
    HBildlauf1 =
        makeControl<QScrollBar>(Rahmen1, QStringLiteral("HBildlauf1"), {90, 225, 1500, 255});
    HBildlauf1->setOrientation(Qt::Horizontal);
    HBildlauf1->setRange(10, 150);
    HBildlauf1->setSingleStep(5);
    HBildlauf1->setPageStep(10);
    // Must agree with the 50 given to the label Bezeichnung5 below: no handler is connected yet
    // that would bring the two together.
    HBildlauf1->setValue(50);
    // In the tab order: the arrow keys and Page Up/Down change the radius,
    // the right arrow and Page Up to a larger one (a scroll bar would turn
    // the keys round).
    HBildlauf1->setFocusPolicy(Qt::StrongFocus);
    HBildlauf1->setInvertedControls(false);
    Bezeichnung5 = makeLabel(Rahmen1, QStringLiteral("Bezeichnung5"), search::radiusLabelText(50),
                             {1650, 240, 720, 255});
    Bezeichnung2 = makeLabel(Rahmen1, QStringLiteral("Bezeichnung2"), QStringLiteral("um"),
                             {2370, 240, 300, 255});
    suchort = makeLabel(Rahmen1, QStringLiteral("suchort"), QString(), {2670, 225, 3990, 270});
    // Place texts come from data. As plain text, a name with angle brackets is shown as it stands
    // and not taken for markup.
    suchort->setTextFormat(Qt::PlainText);
    suchort->setFont(platform::programFont(QStringLiteral("Courier"), 9.75));
    platform::setControlColors(suchort, std::nullopt, platform::RED);
    Bezeichnung3 = makeLabel(Rahmen1, QStringLiteral("Bezeichnung3"),
                             QStringLiteral("nach anderen, eingegebenen Plätzen, und zwar für"),
                             {90, 495, 6540, 225});
    Kontroll1 = makeCheckBox(Rahmen1, QStringLiteral("Kontroll1"), QStringLiteral("alles"),
                             {90, 720, 780, 240});
    Kontroll1->setChecked(true);
    Kontroll2 = makeCheckBox(Rahmen1, QStringLiteral("Kontroll2"), QStringLiteral("ULs"),
                             {930, 720, 720, 240});
    platform::setControlColors(Kontroll2, std::nullopt, CAPTION_BLUE);
    Kontroll3 = makeCheckBox(Rahmen1, QStringLiteral("Kontroll3"), QStringLiteral("Segelflug"),
                             {1710, 720, 1140, 240});
    Kontroll4 = makeCheckBox(Rahmen1, QStringLiteral("Kontroll4"),
                             QStringLiteral("Motorflug zugelassene"), {2910, 720, 2100, 240});

    Befehl1 = makeButton(this, QStringLiteral("Befehl1"), QStringLiteral("Umkreis-Suche"),
                         {6840, 1260, 1290, 420});
    // Hidden because it shares its place with Befehl2: 1260 to 1680 against 1335 to 1755, at the
    // same left edge.
    Befehl1->setVisible(false);
    Befehl2 = makeButton(this, QStringLiteral("Befehl2"), QStringLiteral("Koordinaten"),
                         {6840, 1335, 1290, 420});
    Befehl3 = makeButton(this, QStringLiteral("Befehl3"), QStringLiteral("Übersicht zeigen"),
                         {8160, 1335, 1290, 420});
    Befehl5 = makeButton(this, QStringLiteral("Befehl5"), QStringLiteral("Drucken"),
                         {6840, 1800, 1290, 420});
    Befehl4 = makeButton(this, QStringLiteral("Befehl4"), QStringLiteral("zurück"),
                         {8160, 1800, 1290, 420});

    // The info line's place, which the footer takes on paper.
    const TwipsRect infoLine{60, 2250, 9360, 210};
    Bezeichnung6 =
        makeLabel(this, QStringLiteral("Bezeichnung6"), QStringLiteral("Infozeile"), infoLine);
    Bezeichnung6->setTextFormat(Qt::PlainText);

    // The footer of the printed listing, which stands on each of its pages.
    Text1 = makeControl<QPlainTextEdit>(this, QStringLiteral("Text1"), infoLine);
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->document()->setDocumentMargin(0);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stays hidden on screen; it holds the footer text that loadStep sets and onPrint reads back.
    Text1->setVisible(false);

    // Every place found, nearest first, scrolled below the line.
    Liste3 = makeControl<ListingView>(this, QStringLiteral("Liste3"), LISTING_AREA);

    Linie1 = new QFrame(this);
    Linie1->setObjectName(QStringLiteral("Linie1"));
    Linie1->setFrameShape(QFrame::HLine);
    Linie1->setFrameShadow(QFrame::Plain);
    Linie1->setLineWidth(3);
    platform::setControlColors(Linie1, std::nullopt, platform::BLACK);
    // The line is 3 pixels thick and centred on LINE_Y: at 15 twips to the pixel 2475 gives 165,
    // so it covers the pixel rows 164 to 166.
    Linie1->setGeometry(0, platform::twips(LINE_Y) - 1, platform::twips(WINDOW_WIDTH), 3);
}

// Needs the controls of buildControls, since it fills both lists and the footer.
void RadiusSearchWindow::loadStep() {
    platform::placeTopLeft(this);
    showLists();

    const common::FileLoad<QString> organisation =
        search::readFooterOrganisation(registry_.state().dataDirectory);
    // A message does not end the step: the value that came with it is still stored and used for
    // the footer.
    if (!organisation.message.isEmpty()) {
        registry_.dialogs().message(organisation.message, QStringLiteral("Einstellungen"),
                                    platform::MB_EXCLAMATION);
    }
    registry_.state().search.footerOrganisation = organisation.value;
    Text1->setPlainText(search::hardcopyFooter(organisation.value));
}

// Cheap to call after each search: showRecords does nothing when the content is unchanged, and
// otherwise puts the selection back on the same record and restores the scroll position.
void RadiusSearchWindow::showLists() {
    // The main window's own lists, read where they lie: the airfield store
    // and the places, both as last saved.
    const airfields::PlaceLists& lists = registry_.state().lists;
    Liste1->showRecords(lists.airfieldList);
    Liste2->showRecords(lists.placeList);
}

void RadiusSearchWindow::connectActions() {
    connect(HBildlauf1, &QScrollBar::valueChanged, this,
            [this](int value) { onRadiusChanged(value); });
    const std::pair<QCheckBox*, search::FilterBox> filterBoxes[] = {
        {Kontroll1, search::FilterBox::All},
        {Kontroll2, search::FilterBox::Ultralight},
        {Kontroll3, search::FilterBox::Glider},
        {Kontroll4, search::FilterBox::Powered},
    };
    for (const auto& [control, box] : filterBoxes) {
        // Qt sends clicked for the user's action but not for setChecked, so ticks set by the
        // program in showBoxes do not come back here as clicks.
        connect(control, &QCheckBox::clicked, this,
                [this, box](bool ticked) { onFilterClicked(box, ticked); });
    }
    for (RecordListView* list : {Liste1, Liste2}) {
        // Return on an entry does what a double click does, as in the main
        // window's lists.
        const auto takeAsCentre = [this, list](int row) {
            const QString centre = airfields::placeText(list->recordAt(row));
            // A place without coordinates is refused and the centre stays.
            if (search::acceptCentre(registry_.dialogs(), centre)) {
                setCentreText(centre);
                runSearch();
            }
        };
        connect(list, &RecordListView::rowDoubleClicked, this, takeAsCentre);
        connect(list, &RecordListView::enterPressed, this, takeAsCentre);
    }
    Liste1->viewport()->installEventFilter(this);
    Liste2->viewport()->installEventFilter(this);
    Liste3->viewport()->installEventFilter(this);
    connect(Befehl1, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(Befehl2, &QPushButton::clicked, this, [this] { onCoordinates(); });
    connect(Befehl3, &QPushButton::clicked, this, [this] { onShowMap(); });
    connect(Befehl5, &QPushButton::clicked, this, [this] { onPrint(); });
    connect(Befehl4, &QPushButton::clicked, this, [this] { onBack(); });

    connect(surface_, &platform::DrawingSurfaceWidget::mouseMoved, this,
            [this](Qt::MouseButtons, double x, double y) {
                // The position is in the same twips as LISTING_AREA; eventFilter passes a point of
                // that area to the same function.
                Bezeichnung6->setText(search::searchSurfaceInfoText(x, y));
            });
    for (QWidget* control : {static_cast<QWidget*>(Befehl2), static_cast<QWidget*>(Befehl3),
                             static_cast<QWidget*>(Befehl4), static_cast<QWidget*>(Befehl5),
                             static_cast<QWidget*>(Liste1), static_cast<QWidget*>(Liste2),
                             static_cast<QWidget*>(Rahmen1)}) {
        // These controls cover the surface, which gets no mouse moves beneath them. Their Enter
        // events set the info line instead, by way of eventFilter.
        control->installEventFilter(this);
    }
}

search::FilterBoxes RadiusSearchWindow::boxes() const {
    // The values are given by position, so their order must stay that of the fields: all,
    // ultralight, glider, powered.
    return {Kontroll1->isChecked(), Kontroll2->isChecked(), Kontroll3->isChecked(),
            Kontroll4->isChecked()};
}

void RadiusSearchWindow::showBoxes(const search::FilterBoxes& shown) {
    const std::pair<QCheckBox*, bool> states[] = {{Kontroll1, shown.all},
                                                  {Kontroll2, shown.ultralight},
                                                  {Kontroll3, shown.glider},
                                                  {Kontroll4, shown.powered}};
    for (const auto& [control, ticked] : states) {
        // Keeps the box from announcing the change while the set is only partly updated. The
        // blocker ends with each pass of the loop, so the box sends signals again afterwards.
        const QSignalBlocker quiet(control);
        control->setChecked(ticked);
    }
}

// Takes all its inputs from the present state of the controls and the shared state, so callers
// must update both before they call it.
void RadiusSearchWindow::runSearch() {
    windows::SharedState& state = registry_.state();
    const search::SearchData data = search::readSearchData(
        state.dataDirectory, state.lists.airfieldList, state.filesToKeep, boxes().all);
    // The store may just have been read again from disk.
    showLists();
    // Without a result, listing_ and Liste3 both keep the previous listing, so the print still
    // matches what the window shows. The radius is not an argument of its own but comes with
    // state.search.
    if (std::optional<search::SearchListing> listing =
            search::searchAround(registry_.dialogs(), state.search, centreText(), boxes(), data)) {
        listing_ = std::move(*listing);
        Liste3->showListing(listing_);
    }
}

void RadiusSearchWindow::activate() {
    search::SearchState& shared = registry_.state().search;
    // The flag is cleared by onBack. The first activation after that takes the place chosen in the
    // main window; later ones, such as a return from the map, keep the centre already shown.
    if (!shared.searchCentreKept) {
        setCentreText(shared.currentPlaceText);
    }
    shared.searchCentreKept = true;
    HBildlauf1->setValue(int(shared.searchRadiusKm));
    // Needed even though onRadiusChanged searches too: if the slider already stands at 50 and the
    // stored radius is 50, setValue sends no signal and nothing else would run the search.
    runSearch();
    if (!shared.mapCentrePlaceText.isEmpty()) {
        setCentreText(shared.mapCentrePlaceText);
        // Cleared once taken, so that the next activation does not set the same map centre over a
        // newer choice.
        shared.mapCentrePlaceText.clear();
    }
}

void RadiusSearchWindow::onRadiusChanged(int value) {
    const int radius = search::sliderRadiusKm(value);
    // Stored before runSearch, which reads the radius from here. The handler runs for each change
    // of value, so dragging the slider searches again on the way.
    registry_.state().search.searchRadiusKm = radius;
    Bezeichnung5->setText(search::radiusLabelText(radius));
    runSearch();
}

void RadiusSearchWindow::onFilterClicked(search::FilterBox box, bool ticked) {
    // Example: only "alles" is ticked and the user clicks "ULs". The boxes now read all and
    // ultralight; taking back the click gives all alone, and clickFilterBox works out the new set
    // from that.
    search::FilterBoxes before = boxes();
    // The clicked box has its new state already; the rules start from the
    // state before the click.
    switch (box) {
        case search::FilterBox::All:
            before.all = !ticked;
            break;
        case search::FilterBox::Ultralight:
            before.ultralight = !ticked;
            break;
        case search::FilterBox::Glider:
            before.glider = !ticked;
            break;
        case search::FilterBox::Powered:
            before.powered = !ticked;
            break;
    }
    const search::FilterBoxes after = search::clickFilterBox(before, box, ticked);
    // Must come before runSearch, which reads the filter from the check boxes and not from the set
    // computed here.
    showBoxes(after);
    search::storeFilter(registry_.state().search, after);
    runSearch();
}

void RadiusSearchWindow::onCoordinates() {
    // No value means no new centre was entered; the old centre and its listing then stay.
    if (const std::optional<QString> centre = search::enterCentreCoordinates(registry_.dialogs())) {
        setCentreText(*centre);
        runSearch();
    }
}

void RadiusSearchWindow::onShowMap() {
    const QString centre = centreText();
    // A refused centre ends here, before the shared place text is overwritten.
    if (!search::acceptCentre(registry_.dialogs(), centre)) {
        return;
    }
    windows::SharedState& state = registry_.state();
    // The whole place text, so that a later search from the main window
    // still knows where the place lies.
    state.search.currentPlaceText = airfields::placeText(centre);
    if (!registry_.isDefined(windows::MAP_WINDOW)) {
        return;
    }
    registry_.showModeless(windows::MAP_WINDOW);
    registry_.as<RadiusMapWindow>(windows::MAP_WINDOW).showFirstMap(centre, boxes());
}

// Works on the selected entry, which need not be the one under the pointer. selectedRow gives -1
// when nothing is selected, and then nothing opens.
void RadiusSearchWindow::onAirfieldInfo() {
    const int row = Liste1->selectedRow();
    if (row < 0) {
        return;
    }
    airfields::prepareInformationOnly(registry_.state().airfield, Liste1->recordAt(row));
    registry_.showModal(windows::AIRFIELD_WINDOW);
}

void RadiusSearchWindow::onPrint() {
    std::unique_ptr<platform::PrintJob> job =
        registry_.printer().startJob(QStringLiteral("Umkreissuche"));
    // No job means there is nothing to print to, and the window stays as it was.
    if (!job) {
        return;
    }
    // The listing as a document of its own, whatever the window shows of it.
    const search::SearchState& shared = registry_.state().search;
    search::ListingPrintout printout;
    printout.centreText = centreText();
    printout.radiusKm = int(shared.searchRadiusKm);
    printout.filter = boxes();
    printout.footer = Text1->toPlainText();
    search::printListing(*job, listing_, printout);
    // Comes after the whole listing is written, since only finish tells how the job ended. A
    // failure is reported, a PDF file is announced, and a successful print without a file stays
    // silent.
    const platform::PrintOutcome outcome = job->finish();
    if (!outcome.ok) {
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_STOP);
    } else if (!outcome.pdfFile.isEmpty()) {
        registry_.dialogs().message(outcome.message, QStringLiteral("Drucken"), platform::MB_OK);
    }
}

void RadiusSearchWindow::onBack() {
    // Makes the next activation take the centre from the shared place text again and not from the
    // label.
    registry_.state().search.searchCentreKept = false;
    hide();
    registry_.showModeless(windows::MAIN_WINDOW);
}

bool RadiusSearchWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // By now Qt already names the window that takes over. It is null when another application
        // does, and a message box fails the test on the window names, so neither leads to a new
        // search on return.
        const QWidget* next = QApplication::activeWindow();
        leftForProgramWindow_ =
            next != nullptr && next != this && windows::WINDOW_NAMES.contains(next->objectName());
    } else if (event->type() == QEvent::WindowActivate) {
        if (shownAgain_ || leftForProgramWindow_) {
            // Both flags are cleared before activate, because the search may open a message box.
            // When that closes, the window becomes active again and must not start the steps a
            // second time.
            shownAgain_ = false;
            leftForProgramWindow_ = false;
            activate();
        }
    }
    return QWidget::event(event);
}

void RadiusSearchWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only noted here; the search waits for the activation that follows.
    shownAgain_ = true;
}

bool RadiusSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        // The lists receive the mouse in their viewports.
        const QObject* control = watched;
        if (watched == Liste1->viewport() || watched == Liste2->viewport()) {
            control = watched->parent();
        }
        // The listing explains its colours, as the surface around it did.
        const QString text =
            watched == Liste3->viewport()
                ? search::searchSurfaceInfoText(LISTING_AREA.left + 1, LISTING_AREA.top + 1)
                : search::searchInfoText(control->objectName());
        // A control without a text of its own leaves the last info on the line.
        if (!text.isEmpty()) {
            Bezeichnung6->setText(text);
        }
    }
    // The right button shows the highlighted entry and leaves the selection.
    if (watched == Liste1->viewport() &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        onAirfieldInfo();
        // Taking the event keeps it from the list, whose own handling would move the selection to
        // the clicked row. A quick second press arrives as a double click, which is why both types
        // are tested.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Closing counts as going back while the program runs: the event is refused and the window only
// hidden, so it can be shown again. The close goes through only when the registry is ending.
void RadiusSearchWindow::closeEvent(QCloseEvent* event) {
    if (registry_.ending()) {
        event->accept();
        return;
    }
    event->ignore();
    onBack();
}

// Reached only by keys that the focused control has not taken for itself.
void RadiusSearchWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        onBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace windows
