/*
 * Offers the unsaved designs that earlier runs left behind. offer asks the recovery store for
 * them. With nothing to restore, it only reports unreadable files. Otherwise it opens a window
 * that lists each kept design by name, source database and time kept. Restore builds a design
 * window per chosen row, keeps a copy under this run, then discards the old copy. Discard asks
 * first, then deletes the chosen copies. m_found.designs and the list rows stay index-aligned:
 * both are filled in the same order, and removeRows removes the same index from each.
 */
#include "shell/ui/frmRecover.h"

#include "design/ui/frmVHL.h"
#include "design/ui/UnsavedCopy.h"
#include "platform/Guarded.h"
#include "platform/Program.h"
#include "platform/ui/LoadedWindows.h"
#include "platform/ui/Twips.h"
#include "platform/UserInterface.h"
#include "shell/DesignFile.h"
#include "shell/DesignFileImport.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("Recover Designs");

// A blank or all-space name shows as Untitled. Only a copy is renamed, so the restored design
// keeps its real name.
QString designLabel(const StoredDesign& design) {
    if (design.name.trimmed().isEmpty()) {
        StoredDesign untitled = design;
        untitled.name = QStringLiteral("Untitled");
        return DesignFileImport::label(untitled);
    }
    return DesignFileImport::label(design);
}

// One paragraph per file: its reason, then where it was moved, or a note that it stayed put when
// movedTo is empty.
QString unreadableText(const QList<DesignRecovery::Unreadable>& files) {
    QStringList lines;
    for (const DesignRecovery::Unreadable& file : files)
        lines.append(
            file.reason + QStringLiteral("\n") +
            (file.movedTo.isEmpty()
                 ? QStringLiteral("It could not be moved and stays where it is.")
                 : QStringLiteral("It was set aside as %1.").arg(QDir::toNativeSeparators(file.movedTo))));
    return QStringLiteral("These kept designs could not be read:\n\n") + lines.join(QStringLiteral("\n\n"));
}

} // namespace

// Returns nullptr when nothing can be restored. Unreadable files alone then get a message box
// rather than a window, and finding no files at all shows nothing.
frmRecover* frmRecover::offer(frmTool& tool) {
    DesignRecovery::LeftBehind found = tool.app().recovery().leftBehind(tool.app().catalogue());
    if (found.designs.isEmpty()) {
        if (!found.unreadable.isEmpty())
            tool.app().ui().messageBox(unreadableText(found.unreadable), kTitle, MsgIcon::Exclamation,
                                       MsgButtons::Ok);
        return nullptr;
    }
    auto* window = new frmRecover(tool, std::move(found));
    tool.app().loadedWindows().add(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

frmRecover::frmRecover(frmTool& tool, DesignRecovery::LeftBehind found)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_tool(tool), m_found(std::move(found)) {
    setObjectName(QStringLiteral("frmRecover"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* intro = new QLabel(
        QStringLiteral("Vehicle Kestrum ended without saving these designs. Restore opens a design in "
                       "a window of its own, unsaved; Discard throws it away."),
        this);
    intro->setObjectName(QStringLiteral("LIntro"));
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);

    lvRecovered = new QTreeWidget(this);
    lvRecovered->setObjectName(QStringLiteral("lvRecovered"));
    lvRecovered->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Database"), QStringLiteral("Kept")});
    lvRecovered->setRootIsDecorated(false);
    lvRecovered->setUniformRowHeights(true);
    lvRecovered->setAllColumnsShowFocus(true);
    lvRecovered->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvRecovered->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRecovered->setMinimumSize(Twips::toPixels(8400), Twips::toPixels(1800));
    fillList();

    LUnreadable = new QLabel(this);
    LUnreadable->setObjectName(QStringLiteral("LUnreadable"));
    LUnreadable->setTextFormat(Qt::PlainText);
    LUnreadable->setWordWrap(true);
    LUnreadable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LUnreadable->setVisible(!m_found.unreadable.isEmpty());
    if (!m_found.unreadable.isEmpty()) LUnreadable->setText(unreadableText(m_found.unreadable));

    PButRestore = new QPushButton(QStringLiteral("&Restore"), this);
    PButRestore->setObjectName(QStringLiteral("PButRestore"));
    PButRestore->setDefault(true);
    PButDiscard = new QPushButton(QStringLiteral("&Discard"), this);
    PButDiscard->setObjectName(QStringLiteral("PButDiscard"));
    PButClose = new QPushButton(QStringLiteral("&Close"), this);
    PButClose->setObjectName(QStringLiteral("PButClose"));
    for (QPushButton* b : {PButRestore, PButDiscard, PButClose})
        b->setMinimumWidth(Twips::toPixels(1215));
    // Both run guarded, so a thrown failure is reported under the button's name instead of leaving
    // the slot.
    connect(PButRestore, &QPushButton::clicked, this, [this] {
        guarded(m_tool.app().ui(), QStringLiteral("PButRestore"), [this] { restoreChosen(); });
    });
    connect(PButDiscard, &QPushButton::clicked, this, [this] {
        guarded(m_tool.app().ui(), QStringLiteral("PButDiscard"), [this] { discardChosen(); });
    });
    connect(PButClose, &QPushButton::clicked, this, &QWidget::close);
    // Restore and Discard are enabled only while some row is selected.
    connect(lvRecovered->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const bool any = !chosenRows().isEmpty();
        PButRestore->setEnabled(any);
        PButDiscard->setEnabled(any);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PButRestore);
    buttons->addWidget(PButDiscard);
    buttons->addWidget(PButClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(lvRecovered, 1);
    layout->addWidget(LUnreadable);
    layout->addLayout(buttons);

    // Every design starts chosen: restoring all of them loses nothing.
    lvRecovered->selectAll();
    lvRecovered->setFocus();
    // At least the twip width given, however narrow the contents' size hint.
    resize(sizeHint().expandedTo(QSize(Twips::toPixels(9000), 0)));
}

frmRecover::~frmRecover() = default;

void frmRecover::fillList() {
    lvRecovered->clear();
    // as_const stops the range-for from detaching the list's implicitly shared data.
    for (const DesignRecovery::Kept& kept : std::as_const(m_found.designs)) {
        QString database = QFileInfo(kept.note.database).fileName();
        // "(not open)" marks only a named database other than the open one. An empty name shows an
        // empty column with no mark.
        if (!kept.note.database.isEmpty() && !m_tool.app().isOpenDatabase(kept.note.database))
            database += QStringLiteral(" (not open)");
        auto* row = new QTreeWidgetItem(
            lvRecovered, {designLabel(kept.design), database,
                          kept.note.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        row->setToolTip(1, QDir::toNativeSeparators(kept.note.database));
    }
    // Each column as wide as its longest text, with room to tell it from the next.
    const int gap = lvRecovered->fontMetrics().height();
    for (int c = 0; c < lvRecovered->columnCount(); ++c) {
        lvRecovered->resizeColumnToContents(c);
        lvRecovered->setColumnWidth(c, lvRecovered->columnWidth(c) + gap);
    }
    // The last column takes any width left over.
    lvRecovered->header()->setStretchLastSection(true);
}

// selectedItems follows the order of selection, so the rows are sorted ascending. removeRows
// depends on this to remove the highest index first.
QList<int> frmRecover::chosenRows() const {
    QList<int> rows;
    for (QTreeWidgetItem* item : lvRecovered->selectedItems())
        rows.append(lvRecovered->indexOfTopLevelItem(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void frmRecover::removeRows(const QList<int>& rows) {
    // Removing from the highest index down keeps lower indexes valid. Going upward, removing row 1
    // would shift row 3 to row 2.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        m_found.designs.removeAt(*it);
        delete lvRecovered->takeTopLevelItem(*it);
    }
    // Nothing left to decide: the files of the runs that left them are let go.
    if (m_found.designs.isEmpty()) close();
}

// Returns the new windows in row order. If one throws, the rows restored before it leave the list
// before the exception passes on.
QList<frmVHL*> frmRecover::restoreChosen() {
    QList<frmVHL*> windows;
    QList<int> done;
    try {
        // chosenRows is read once, before any removal, so every index stays valid through the
        // loop.
        for (const int row : chosenRows()) {
            windows.append(restore(m_found.designs.at(row)));
            done.append(row);
        }
    } catch (...) {
        // What was restored before the failure is not offered a second time.
        removeRows(done);
        throw;
    }
    removeRows(done);
    return windows;
}

frmVHL* frmRecover::restore(const DesignRecovery::Kept& kept) {
    Application& app = m_tool.app();
    // The unique_ptr deletes the window if a step throws before it is shown. release then stops
    // that once it is on screen.
    auto window = std::make_unique<frmVHL>(app);
    app.loadedWindows().add(window.get());
    const QPoint place =
        m_tool.cascade().zNextStep(m_tool.leftTwips(), m_tool.topTwips(), m_tool.outerHeightTwips());
    window->move(Twips::point(place.x(), place.y()));
    DesignSheet& sheet = window->sheet();
    DesignFile::fill(sheet, DesignFile::Entry{kept.design, {}});
    // The design keeps the database it came from: its title names that file when it is not the
    // open one, and saving asks before storing it in the open one.
    sheet.setStoredPlace({kept.note.database, kept.note.storedName, kept.note.storedBase});
    // Marked unsaved, so it counts as a change still to be stored.
    sheet.setWSaved(false);
    window->zRefresh();
    window->show();
    frmVHL* shown = window.release();
    // The design is this run's now: its copy is kept under this run before the old one goes, so
    // a crash in between leaves it twice rather than not at all.
    shown->unsavedCopy().keepNow();
    // The old copy is discarded only once this run's copy file exists. If keepNow wrote nothing,
    // the old copy stays to be offered on a later run.
    if (QFileInfo::exists(app.recovery().pathOf(shown->unsavedCopy().window())))
        DesignRecovery::discard(kept);
    // The same test as the list's "(not open)" mark.
    if (!kept.note.database.isEmpty() && !app.isOpenDatabase(kept.note.database))
        m_tool.app().ui().messageBox(
            QStringLiteral("%1 was kept from the vehicle database\n\n%2\n\nwhich is not the open one. It "
                           "opens unsaved; saving it stores it in the open database, after asking.")
                .arg(designLabel(kept.design), QDir::toNativeSeparators(kept.note.database)),
            kTitle, MsgIcon::Information, MsgButtons::Ok);
    return shown;
}

void frmRecover::discardChosen() {
    const QList<int> rows = chosenRows();
    // With nothing chosen there is no question and no change.
    if (rows.isEmpty()) return;
    QStringList names;
    for (const int row : rows)
        names.append(designLabel(m_found.designs.at(row).design));
    const QString text =
        (rows.size() == 1 ? QStringLiteral("Discard the unsaved design %1?").arg(names.first())
                          : QStringLiteral("Discard these %1 unsaved designs?\n\n%2")
                                .arg(rows.size())
                                .arg(names.join(QLatin1Char('\n')))) +
        QStringLiteral("\n\nA discarded design cannot be restored.");
    // No is the default, so Enter keeps the designs.
    if (m_tool.app().ui().messageBox(text, kTitle, MsgIcon::Question, MsgButtons::YesNoDefaultNo) !=
        MsgAnswer::Yes)
        return;
    QList<int> done;
    // Only rows whose discard succeeded leave the list. A row that failed stays and can be tried
    // again.
    for (const int row : rows)
        if (DesignRecovery::discard(m_found.designs.at(row))) done.append(row);
    removeRows(done);
}
