/*
 * Shows a read-only table comparing designs. The first two columns hold a difference marker and
 * the row label, followed by one column per design. fill inserts a bold heading row spanning all
 * columns whenever the section changes. It also records one m_rowDiffers entry per table row: -1
 * for a heading, 1 for a differing row, 0 for an equal one. showDifferencesOnly hides rows from
 * that list alone. Opening goes through openColumn, which maps a table column to its Column
 * callback. The window sizes itself once, after filling.
 */
#include "shell/ui/frmCompare.h"

#include "platform/Guarded.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The tint behind a row that differs; the text stays the palette's, in bold.
const QColor kDiffers(255, 240, 200);

// Items lack ItemIsEditable, so they stay read-only apart from the edit triggers. Vertical
// centring is always added to the chosen horizontal alignment.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

frmCompare::frmCompare(const DesignComparison& comparison, const QList<Column>& columns, UserInterface& ui,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), m_columns(columns), m_ui(ui) {
    setObjectName(QStringLiteral("frmCompare"));
    // Closing destroys the window, and its Column callbacks with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Compare Designs"));
    setFont(Twips::formFont());

    tblCompare = new QTableWidget(this);
    tblCompare->setObjectName(QStringLiteral("tblCompare"));
    tblCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCompare->setSelectionMode(QAbstractItemView::SingleSelection);
    tblCompare->setSelectionBehavior(QAbstractItemView::SelectItems);
    tblCompare->setWordWrap(false);
    tblCompare->verticalHeader()->hide();
    tblCompare->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblCompare->horizontalHeader()->setSectionsClickable(true);
    tblCompare->horizontalHeader()->setHighlightSections(false);

    CBoxDiffOnly = new QCheckBox(QStringLiteral("&Differences only"), this);
    CBoxDiffOnly->setObjectName(QStringLiteral("CBoxDiffOnly"));
    PButOpen = new QPushButton(QStringLiteral("&Open Design"), this);
    PButOpen->setObjectName(QStringLiteral("PButOpen"));
    // Stays disabled until a cell in a design's column becomes current.
    PButOpen->setEnabled(false);
    PButClose = new QPushButton(QStringLiteral("&Close"), this);
    PButClose->setObjectName(QStringLiteral("PButClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CBoxDiffOnly);
    buttons->addStretch();
    buttons->addWidget(PButOpen);
    buttons->addWidget(PButClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tblCompare);
    layout->addLayout(buttons);

    // Filling comes before the signal connections, so its setCurrentCell emits nothing to the Open
    // button.
    fill(comparison);

    connect(CBoxDiffOnly, &QCheckBox::toggled, this, &frmCompare::showDifferencesOnly);
    connect(tblCompare, &QTableWidget::currentCellChanged, this,
            [this](int, int column) { PButOpen->setEnabled(column >= kFirstDesign); });
    connect(tblCompare, &QTableWidget::cellDoubleClicked, this,
            [this](int, int column) { openColumn(column); });
    // sectionDoubleClicked passes the column index straight to openColumn, which rejects the
    // marker and label columns.
    connect(tblCompare->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &frmCompare::openColumn);
    connect(PButOpen, &QPushButton::clicked, this, [this] { openColumn(tblCompare->currentColumn()); });
    connect(PButClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes this plain QWidget window, which has no such key of its own the way a QDialog
    // does.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);

    // Sizing comes last, once rows and column widths are known.
    fitToContents();
}

void frmCompare::fill(const DesignComparison& comparison) {
    const int designs = static_cast<int>(comparison.designCount());
    tblCompare->setColumnCount(kFirstDesign + designs);
    // Empty headers go over the marker and label columns. A design beyond the Column list also
    // gets an empty header.
    QStringList heads{QString(), QString()};
    for (int d = 0; d < designs; ++d)
        heads.append(d < m_columns.size() ? m_columns.at(d).title : QString());
    tblCompare->setHorizontalHeaderLabels(heads);

    QFont bold = tblCompare->font();
    bold.setBold(true);
    // Starts empty, so the first row always gets a heading. A heading is added each time the
    // section differs from the previous row's, so a section whose rows are not together would be
    // headed twice.
    std::optional<DesignComparison::Section> section;
    for (const DesignComparison::Row& row : comparison.rows()) {
        if (row.section != section) {
            section = row.section;
            const int at = tblCompare->rowCount();
            tblCompare->insertRow(at);
            QTableWidgetItem* heading = cell(DesignComparison::sectionTitle(row.section));
            heading->setFont(bold);
            // Headings lose ItemIsSelectable and span every column, so they can never become a
            // design cell.
            heading->setFlags(Qt::ItemIsEnabled);
            tblCompare->setItem(at, 0, heading);
            tblCompare->setSpan(at, 0, 1, kFirstDesign + designs);
            // Keeps m_rowDiffers at one entry per table row, in table order.
            m_rowDiffers.append(-1);
        }
        const int at = tblCompare->rowCount();
        tblCompare->insertRow(at);
        tblCompare->setItem(at, 0, cell(row.differs ? QStringLiteral("*") : QString(), Qt::AlignHCenter));
        tblCompare->setItem(at, 1, cell(row.label));
        for (int d = 0; d < designs; ++d) {
            // Each row must hold a value for every design; at() is called for d up to designs - 1.
            // Numbers align right and text aligns left.
            const DesignComparison::Value& value = row.values.at(d);
            tblCompare->setItem(
                at, kFirstDesign + d,
                cell(DesignComparison::shownText(row, value), value.number ? Qt::AlignRight : Qt::AlignLeft));
        }
        if (row.differs) {
            // The whole row turns bold on the tint, marker and label included.
            for (int c = 0; c < kFirstDesign + designs; ++c) {
                tblCompare->item(at, c)->setFont(bold);
                tblCompare->item(at, c)->setBackground(kDiffers);
            }
        }
        m_rowDiffers.append(row.differs ? 1 : 0);
    }
    tblCompare->resizeColumnsToContents();
    // A little room between the columns of the designs, which are read across.
    const int gap = fontMetrics().averageCharWidth() * 2;
    for (int c = kFirstDesign; c < tblCompare->columnCount(); ++c) {
        tblCompare->setColumnWidth(c, tblCompare->columnWidth(c) + gap);
        tblCompare->horizontalHeaderItem(c)->setToolTip(QStringLiteral("Double-click to open the design"));
    }
    // No cell starts current, so Open stays disabled until a cell is picked.
    tblCompare->setCurrentCell(-1, -1);
}

void frmCompare::showDifferencesOnly(bool only) {
    // A section's heading stays while any of its rows shows.
    for (int r = static_cast<int>(m_rowDiffers.size()) - 1, shownBelow = 0; r >= 0; --r) {
        if (m_rowDiffers.at(r) < 0) {
            tblCompare->setRowHidden(r, only && shownBelow == 0);
            shownBelow = 0;
            continue;
        }
        const bool hidden = only && m_rowDiffers.at(r) == 0;
        tblCompare->setRowHidden(r, hidden);
        if (!hidden) ++shownBelow;
    }
}

void frmCompare::openColumn(int column) {
    // Table column 2 is design 0. Columns 0 and 1, any column past m_columns, and a Column without
    // an open callback all do nothing.
    const int design = column - kFirstDesign;
    if (design < 0 || design >= m_columns.size() || !m_columns.at(design).open) return;
    // A failure is reported through m_ui under PButOpen's name, whether it came from the button, a
    // cell or a header.
    guarded(m_ui, QStringLiteral("PButOpen"), [&] { m_columns.at(design).open(); });
}

void frmCompare::fitToContents() {
    // Wide enough for every column, tall enough for every row, within the screen's free area.
    int width = tblCompare->verticalHeader()->width() + 2 * tblCompare->frameWidth();
    for (int c = 0; c < tblCompare->columnCount(); ++c)
        width += tblCompare->columnWidth(c);
    int height = tblCompare->horizontalHeader()->sizeHint().height() + 2 * tblCompare->frameWidth();
    for (int r = 0; r < tblCompare->rowCount(); ++r)
        height += tblCompare->rowHeight(r);
    const QMargins margins = layout()->contentsMargins();
    // One scroll bar's extent is added in each direction, so that bars, if they appear, do not
    // cover the last column or row.
    const int extra = tblCompare->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize wanted(width + margins.left() + margins.right() + extra,
                 height + margins.top() + margins.bottom() + layout()->spacing() +
                     PButClose->sizeHint().height() + extra);
    if (const QScreen* screen = this->screen()) {
        // Capped at nine tenths of the free area: 1728 by 972 for a 1920 by 1080 area. The twip
        // minimum is applied after the cap, so it wins on a small screen.
        const QSize room = screen->availableGeometry().size() * 9 / 10;
        wanted = wanted.boundedTo(room);
    }
    resize(wanted.expandedTo(QSize(Twips::toPixels(6000), Twips::toPixels(3000))));
}
