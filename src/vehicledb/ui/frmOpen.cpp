#include "vehicledb/ui/frmOpen.h"

#include "platform/Guarded.h"
#include "platform/ui/FilterBox.h"
#include "platform/ui/Twips.h"
#include "vehicledb/ui/VehicleFilterModel.h"
#include "vehicledb/ui/VehicleListModel.h"
#include "vehicledb/VehicleList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("Select Vehicle");
const QString kCaptionSeveral = QStringLiteral("Select Vehicles");

// Typing in the list finds a name whichever column the user last clicked.
class NameSearchView : public QTreeView {
public:
    using QTreeView::QTreeView;

    void keyboardSearch(const QString& search) override {
        const QModelIndex current = currentIndex();
        if (current.isValid() && current.column() != 0)
            selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
        QTreeView::keyboardSearch(search);
    }
};

} // namespace

frmOpen::frmOpen(VehicleList& list, UserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_list(&list), m_ui(ui) {
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(kCaption);
    setFont(Twips::formFont());
    // Wide enough for the usual names beside the three short columns, tall enough for the filter.
    setFixedSize(Twips::toPixels(9000), Twips::toPixels(4800));

    TxtFilter = new FilterBox(QStringLiteral("TxtFilter"), this);

    LBoxVhls = new NameSearchView(this);
    LBoxVhls->setObjectName(QStringLiteral("LBoxVhls"));
    LBoxVhls->setRootIsDecorated(false);
    LBoxVhls->setUniformRowHeights(true);
    LBoxVhls->setAllColumnsShowFocus(true);
    LBoxVhls->setSelectionBehavior(QAbstractItemView::SelectRows);
    LBoxVhls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LBoxVhls->setSelectionMode(QAbstractItemView::SingleSelection);
    LBoxVhls->setTextElideMode(Qt::ElideRight);
    m_shown = new VehicleFilterModel(list, new VehicleListModel(list, this), this);
    LBoxVhls->setModel(m_shown);
    // The list's own order until the user clicks a header; a third click gives it back.
    QHeaderView* header = LBoxVhls->header();
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    LBoxVhls->setSortingEnabled(true);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(VehicleList::NameColumn, QHeaderView::Stretch);
    const QFontMetrics captions(header->font());
    const QFontMetrics cells(LBoxVhls->font());
    for (int c = VehicleList::TonsColumn; c < VehicleList::ColumnCount; ++c) {
        // Room for the caption and its sort arrow, and for the widest usual cell.
        const QString widest =
            c == VehicleList::TypeColumn ? QStringLiteral("Wheeled") : QStringLiteral("Clan");
        LBoxVhls->setColumnWidth(
            c, qMax(captions.horizontalAdvance(VehicleList::columnCaption(c)) + 2 * captions.height(),
                    cells.horizontalAdvance(widest) + cells.height()));
    }

    // Made before Cancel, so that it comes first in the tab order when it shows.
    PButOK = new QPushButton(QStringLiteral("&OK"), this);
    PButOK->setObjectName(QStringLiteral("PButOK"));
    PButOK->setFixedSize(Twips::toPixels(1335), Twips::toPixels(375));
    PButOK->setAutoDefault(false);
    PButOK->hide();

    PButCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    PButCancel->setObjectName(QStringLiteral("PButCancel"));
    PButCancel->setFixedSize(Twips::toPixels(1335), Twips::toPixels(375));
    // Enter away from the list cancels a single choice, as it always did; OK takes over only
    // while it shows.
    PButCancel->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PButOK);
    buttons->addWidget(PButCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips::toPixels(120), Twips::toPixels(120), Twips::toPixels(120),
                               Twips::toPixels(120));
    layout->addWidget(TxtFilter);
    layout->addWidget(LBoxVhls, 1);
    layout->addLayout(buttons);
    setTabOrder(TxtFilter, LBoxVhls);
    // The list has the focus when the window first shows: the arrows and typing work there.
    LBoxVhls->setFocus();

    LBoxVhls->installEventFilter(this);
    TxtFilter->installEventFilter(this);
    connect(TxtFilter, &FilterBox::textChanged, this, &frmOpen::filterNames);
    connect(TxtFilter, &FilterBox::wentDown, LBoxVhls, [this] { LBoxVhls->setFocus(); });
    connect(LBoxVhls, &QTreeView::doubleClicked, this, [this] { m_several ? chooseSelected() : choose(); });
    connect(LBoxVhls->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { PButOK->setEnabled(LBoxVhls->selectionModel()->hasSelection()); });
    connect(PButOK, &QPushButton::clicked, this, &frmOpen::chooseSelected);
    connect(PButCancel, &QPushButton::clicked, this, &frmOpen::reject);
}

QString frmOpen::zChoose() {
    m_strVhl.clear();
    showAnew();
    return m_strVhl;
}

QStringList frmOpen::chooseSeveral() {
    m_chosen.clear();
    setSeveral(true);
    showAnew();
    setSeveral(false);
    return m_chosen;
}

void frmOpen::showAnew() {
    // Every showing lists every design: a filter left from the last one would hide designs
    // without a word.
    TxtFilter->clear();
    exec();
}

void frmOpen::setSeveral(bool several) {
    m_several = several;
    setWindowTitle(several ? kCaptionSeveral : kCaption);
    LBoxVhls->setSelectionMode(several ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    if (!several) {
        // Back to one line for Open and Delete: the current line alone stays selected.
        const QModelIndex current = LBoxVhls->currentIndex();
        if (current.isValid())
            LBoxVhls->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        else
            LBoxVhls->clearSelection();
    }
    PButOK->setEnabled(LBoxVhls->selectionModel()->hasSelection());
    // Hidden, OK must not take Enter from Cancel, not even by keeping the focus it last had.
    PButOK->setAutoDefault(several);
    PButOK->setVisible(several);
    // A button that took the default with the focus is not yet the window's own default, which
    // comes back whenever the focus leaves a button: set it afresh.
    QPushButton* main = several ? PButOK : PButCancel;
    main->setDefault(false);
    main->setDefault(true);
}

int frmOpen::currentRow() const {
    return m_shown->sourceRow(LBoxVhls->currentIndex().row());
}

void frmOpen::filterNames(const QString& text) {
    m_shown->setNameFilter(text);
    // The first name that matches is the one Enter takes, unless the user's line still shows.
    if (!m_several && !LBoxVhls->currentIndex().isValid() && m_shown->rowCount() > 0)
        LBoxVhls->setCurrentIndex(m_shown->index(0, 0));
}

bool frmOpen::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list or the filter box takes the current line, Delete in the list deletes it;
    // while several lines are chosen, OK takes Enter and nothing is deleted.
    if ((watched == LBoxVhls || watched == TxtFilter) && event->type() == QEvent::KeyPress && !m_several) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (plain && enter && currentRow() >= 0) {
            choose();
            return true;
        }
        if (plain && watched == LBoxVhls && key->key() == Qt::Key_Delete) {
            deleteCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOpen::deleteCurrent() {
    const int row = currentRow();
    if (!m_deleteLine || row < 0) return;
    m_list->setChosenRow(row);
    const QString line = m_list->lines().at(row);
    guarded(m_ui, QStringLiteral("zDeleteVhl"), [this, &line] { m_deleteLine(line); });
}

void frmOpen::chooseSelected() {
    QList<int> rows;
    for (const QModelIndex& index : LBoxVhls->selectionModel()->selectedRows())
        rows.append(m_shown->sourceRow(index.row()));
    rows.removeAll(-1);
    if (rows.isEmpty()) return;
    // In the list's order, whatever order the window shows.
    std::sort(rows.begin(), rows.end());
    m_chosen.clear();
    for (const int row : rows)
        m_chosen.append(m_list->lines().at(row));
    m_list->setChosenRows(rows);
    accept();
}

void frmOpen::choose() {
    const int row = currentRow();
    m_strVhl = row >= 0 ? m_list->lines().at(row) : QString();
    m_list->setChosenRow(row);
    accept();
}

void frmOpen::reject() {
    // Cancel, Escape and the close box choose nothing.
    m_strVhl.clear();
    m_chosen.clear();
    m_list->setChosenRow(-1);
    QDialog::reject();
}
