#include "design/ui/frmVHL.h"

#include "catalogue/ui/ListRowModel.h"
#include "design/RecordSheetRequest.h"
#include "design/ReportRequests.h"
#include "platform/ErrorReport.h"
#include "platform/Guarded.h"
#include "platform/ui/LoadedWindows.h"
#include "platform/ui/SpinArrows.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Width of the read-outs that show a number, so that columns of them line up.
constexpr int kValueWidthTwips = 840;

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(Twips::toPixels(1215));
    return b;
}

QGroupBox* group(const QString& title, QGridLayout*& grid) {
    auto* box = new QGroupBox(title);
    grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Caption, read-out, arrows, then the slack: the read-outs line up with the selectors.
    grid->setColumnStretch(3, 1);
    return box;
}

void retainSize(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

frmVHL::frmVHL(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmVHL"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Twips::formFont());

    tabVhl = new QTabWidget(this);
    tabVhl->setObjectName(QStringLiteral("tabVhl"));
    tabVhl->addTab(buildDesignTab(), QStringLiteral("Design"));
    tabVhl->addTab(buildEquipmentTab(), QStringLiteral("Equipment"));
    connect(tabVhl, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!m_refreshing) act("tabVhl", [this, tab] { m_sheet.tabVhl_Click(tab); });
    });

    PButReset = button("PButReset", QStringLiteral("&Reset"), this);
    PButPrint = button("PButPrint", QStringLiteral("&Print Preview"), this);
    PButSave = button("PButSave", QStringLiteral("&Save"), this);
    for (QPushButton* b : {PButReset, PButPrint, PButSave})
        retainSize(b);
    connect(PButReset, &QPushButton::clicked, this,
            [this] { act("PButReset", [this] { m_sheet.PButReset_Click(); }); });
    connect(PButSave, &QPushButton::clicked, this,
            [this] { act("PButSave", [this] { m_sheet.PButSave_Click(); }); });
    connect(PButPrint, &QPushButton::clicked, this,
            [this] { act("PButPrint", [this] { RecordSheetRequest::zPrintPreview(m_sheet); }); });

    auto* below = new QHBoxLayout;
    below->addStretch();
    below->addWidget(PButReset);
    below->addWidget(PButPrint);
    below->addWidget(PButSave);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabVhl);
    layout->addLayout(below);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    LoadedWindows::add(this);
    zRefresh();
}

frmVHL::~frmVHL() = default;

QLabel* frmVHL::valueLabel(const char* name, Readout readout) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(Twips::toPixels(kValueWidthTwips));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setMargin(1);
    if (readout) m_bound.append({label, readout});
    return label;
}

SpinArrows* frmVHL::spin(const char* name, void (DesignSheet::*step)(DesignSheet::Spin)) {
    auto* arrows = new SpinArrows(QLatin1String(name));
    connect(arrows, &SpinArrows::stepUp, this,
            [this, name, step] { act(name, [this, step] { (m_sheet.*step)(DesignSheet::Spin::Up); }); });
    connect(arrows, &SpinArrows::stepDown, this,
            [this, name, step] { act(name, [this, step] { (m_sheet.*step)(DesignSheet::Spin::Down); }); });
    return arrows;
}

QComboBox* frmVHL::selector(const char* name, void (DesignSheet::*handler)(int)) {
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    combo->setMinimumWidth(Twips::toPixels(2100));
    connect(combo, &QComboBox::activated, this, [this, name, handler](int index) {
        if (!m_refreshing) act(name, [this, handler, index] { (m_sheet.*handler)(index); });
    });
    return combo;
}

// A label row of a panel: caption, read-out and, where the value is stepped, its arrows.
static void addRow(QGridLayout* grid, const QString& text, QWidget* value, QWidget* arrows = nullptr) {
    const int row = grid->rowCount();
    grid->addWidget(caption(text, grid->parentWidget()), row, 0);
    grid->addWidget(value, row, 1, Qt::AlignLeft);
    if (arrows) grid->addWidget(arrows, row, 2, Qt::AlignLeft | Qt::AlignVCenter);
}

static void addSelectorRow(QGridLayout* grid, const QString& text, QComboBox* combo) {
    const int row = grid->rowCount();
    grid->addWidget(caption(text, grid->parentWidget()), row, 0);
    grid->addWidget(combo, row, 1, 1, 3);
}

QWidget* frmVHL::buildGeneralPanel() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = group(QStringLiteral("General"), grid);
    TName = new QLineEdit(box);
    TName->setObjectName(QStringLiteral("TName"));
    TName->setMaxLength(DesignSheet::kMaxNameLength);
    connect(TName, &QLineEdit::textEdited, this,
            [this](const QString& text) { act("TName", [this, text] { m_sheet.TName_Change(text); }); });
    grid->addWidget(caption(QStringLiteral("Name:"), box), 0, 0);
    grid->addWidget(TName, 0, 1, 1, 3);
    addRow(grid, QStringLiteral("Tonnage:"), valueLabel("LTons", &DesignSheet::LTons),
           spin("scrlTons", &DesignSheet::scrlTons));
    addRow(grid, QStringLiteral("Internal Structure:"), valueLabel("LInternal", &DesignSheet::LInternal));
    addSelectorRow(grid, QStringLiteral("Tech Base:"),
                   CmboBase = selector("CmboBase", &DesignSheet::CmboBase_Click));
    addSelectorRow(grid, QStringLiteral("Tech Level:"),
                   CmboLevel = selector("CmboLevel", &DesignSheet::CmboLevel_Click));
    addSelectorRow(grid, QStringLiteral("Vehicle Type:"),
                   CmboType = selector("CmboType", &DesignSheet::CmboType_Click));
    return box;
}

QWidget* frmVHL::buildSpeedPanel() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = group(QStringLiteral("Speed and Engine"), grid);
    addRow(grid, QStringLiteral("Cruising MP:"), valueLabel("LCruise", &DesignSheet::LCruise),
           spin("scrlSpeed", &DesignSheet::scrlSpeed));
    addRow(grid, QStringLiteral("Flank MP:"), valueLabel("LFlank", &DesignSheet::LFlank));
    addSelectorRow(grid, QStringLiteral("Engine:"),
                   CmboEng = selector("CmboEng", &DesignSheet::CmboEng_Click));
    addRow(grid, QStringLiteral("Engine Tons:"), valueLabel("LEngTons", &DesignSheet::LEngTons));
    addRow(grid, QStringLiteral("Power Amplifier Tons:"), valueLabel("LPowerAmp", &DesignSheet::LPowerAmp));
    return box;
}

QWidget* frmVHL::buildArmourPanel() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = group(QStringLiteral("Armour, Heat Sinks and Turret"), grid);
    addSelectorRow(grid, QStringLiteral("Armour Type:"),
                   CmboArm = selector("CmboArm", &DesignSheet::CmboArm_Click));
    addRow(grid, QStringLiteral("Armour Points:"), valueLabel("LArm", &DesignSheet::LArm));
    addRow(grid, QStringLiteral("Armour Tons:"), valueLabel("LArmTons", &DesignSheet::LArmTons));
    addRow(grid, QStringLiteral("Heat Sinks:"), valueLabel("LHS", &DesignSheet::LHS));
    addRow(grid, QStringLiteral("Heat Sink Tons:"), valueLabel("LHSTons", &DesignSheet::LHSTons));
    CBoxTurret = new QCheckBox(QStringLiteral("Has Turret"), box);
    CBoxTurret->setObjectName(QStringLiteral("CBoxTurret"));
    retainSize(CBoxTurret);
    connect(CBoxTurret, &QCheckBox::clicked, this,
            [this](bool ticked) { act("CBoxTurret", [this, ticked] { m_sheet.CBoxTurret_Click(ticked); }); });
    grid->addWidget(CBoxTurret, grid->rowCount(), 0, 1, 4);
    addRow(grid, QStringLiteral("Turret Tons:"), valueLabel("LTurTons", &DesignSheet::LTurTons));
    return box;
}

QWidget* frmVHL::buildTonnagePanel() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = group(QStringLiteral("Tonnage"), grid);
    addRow(grid, QStringLiteral("Controls:"), valueLabel("LControls", &DesignSheet::LControls));
    addRow(grid, QStringLiteral("Lift Equipment:"), valueLabel("LLiftEQ", &DesignSheet::LLiftEQ));
    addRow(grid, QStringLiteral("Allocated Tons:"), valueLabel("LActualTons", &DesignSheet::LActualTons));
    addRow(grid, QStringLiteral("Free Tons:"), valueLabel("LFreeTons", &DesignSheet::LFreeTons));
    return box;
}

namespace {

// One location of an armour diagram: its name, the armour read-out with its arrows, and the
// internal structure read-out below.
QWidget* locationCell(const QString& title, QLabel* armour, QWidget* arrows, QLabel* internal) {
    auto* cell = new QWidget;
    auto* grid = new QGridLayout(cell);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    auto* name = caption(title, cell);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    grid->addWidget(name, 0, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("Armour"), cell), 1, 0);
    grid->addWidget(armour, 1, 1);
    if (arrows)
        grid->addWidget(arrows, 1, 2, Qt::AlignVCenter);
    else
        grid->addItem(new QSpacerItem(17, 20), 1, 2);
    if (internal) {
        grid->addWidget(caption(QStringLiteral("Internal"), cell), 2, 0);
        grid->addWidget(internal, 2, 1);
    }
    return cell;
}

QWidget* diagramPanel(const char* name) {
    auto* panel = new QFrame;
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    retainSize(panel);
    return panel;
}

} // namespace

QWidget* frmVHL::buildGroundDiagram() {
    QWidget* panel = diagramPanel("pnlGround");
    auto* grid = new QGridLayout(panel);
    grid->addWidget(locationCell(QStringLiteral("Front"), valueLabel("LFArm", &DesignSheet::LFArm),
                                 spin("scrlFArm", &DesignSheet::scrlFArm),
                                 valueLabel("LFInt", &DesignSheet::LFInt)),
                    0, 1, Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Left Side"), valueLabel("LLArm", &DesignSheet::LLArm),
                                 spin("scrlLArm", &DesignSheet::scrlLArm),
                                 valueLabel("LLint", &DesignSheet::LLint)),
                    1, 0, Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Turret"), valueLabel("LTArm", &DesignSheet::LTArm),
                                 spin("scrlTArm", &DesignSheet::scrlTArm),
                                 valueLabel("LTInt", &DesignSheet::LTInt)),
                    1, 1, Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Right Side"), valueLabel("LRArm", &DesignSheet::LRArm),
                                 nullptr, valueLabel("LRInt", &DesignSheet::LRInt)),
                    1, 2, Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Rear"), valueLabel("LRearArm", &DesignSheet::LRearArm),
                                 spin("scrlRearArm", &DesignSheet::scrlRearArm),
                                 valueLabel("LRearInt", &DesignSheet::LRearInt)),
                    2, 1, Qt::AlignTop);
    return panel;
}

QWidget* frmVHL::buildVtolDiagram() {
    QWidget* panel = diagramPanel("pnlVTOL");
    for (int i = 0; i < DesignSheet::kVtolArmourLabels; ++i)
        LArmVTOL[i] = valueLabel(qPrintable(QStringLiteral("LArmVTOL%1").arg(i)), nullptr);
    for (int i = 0; i < DesignSheet::kVtolInternalLabels; ++i)
        LIntVTOL[i] = valueLabel(qPrintable(QStringLiteral("LIntVTOL%1").arg(i)), nullptr);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(locationCell(QStringLiteral("Front"), LArmVTOL[0],
                                 spin("scrlVTOLFront", &DesignSheet::scrlVTOLFront), LIntVTOL[0]),
                    0, 1, Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Left Side"), LArmVTOL[2],
                                 spin("scrlVTOLSide", &DesignSheet::scrlVTOLSide), LIntVTOL[2]),
                    1, 0, Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Rotor"), LArmVTOL[3],
                                 spin("scrlVTOLRotor", &DesignSheet::scrlVTOLRotor), nullptr),
                    1, 1, Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Right Side"), LArmVTOL[1], nullptr, LIntVTOL[1]), 1, 2,
                    Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Rear"), LArmVTOL[4],
                                 spin("scrlVTOLRear", &DesignSheet::scrlVTOLRear), LIntVTOL[3]),
                    2, 1, Qt::AlignTop);
    return panel;
}

QWidget* frmVHL::buildDesignTab() {
    auto* tab = new QWidget;
    auto* left = new QVBoxLayout;
    left->addWidget(buildGeneralPanel());
    left->addWidget(buildSpeedPanel());
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(buildArmourPanel());
    middle->addWidget(buildTonnagePanel());
    middle->addStretch();

    // Both diagrams share one place; the one of the other vehicle kind is hidden.
    auto* diagramBox = new QGroupBox(QStringLiteral("Armour Diagram"));
    auto* diagrams = new QGridLayout(diagramBox);
    pnlGround = buildGroundDiagram();
    pnlVTOL = buildVtolDiagram();
    diagrams->addWidget(pnlGround, 0, 0);
    diagrams->addWidget(pnlVTOL, 0, 0);

    PButAddATon = button("PButAddATon", QStringLiteral("&Add-A-Ton"), tab);
    retainSize(PButAddATon);
    connect(PButAddATon, &QPushButton::clicked, this,
            [this] { act("PButAddATon", [this] { m_sheet.PButAddATon_Click(); }); });
    PButCost = button("PButCost", QStringLiteral("&Cost Sheet"), tab);
    PButStats = button("PButStats", QStringLiteral("S&tatistics"), tab);
    connect(PButCost, &QPushButton::clicked, this,
            [this] { act("PButCost", [this] { ReportRequests::zGenVhlCost(m_sheet); }); });
    connect(PButStats, &QPushButton::clicked, this,
            [this] { act("PButStats", [this] { ReportRequests::zGenVhlStats(m_sheet); }); });
    // The cost sheet and the statistics windows are not part of the program yet.
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(PButAddATon);
    commands->addWidget(PButCost);
    commands->addWidget(PButStats);

    auto* right = new QVBoxLayout;
    right->addWidget(diagramBox);
    right->addLayout(commands);
    right->addStretch();

    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right);
    return tab;
}

QTreeView* frmVHL::equipmentList(const char* name, ListRowModel* model) {
    auto* list = new QTreeView;
    list->setObjectName(QLatin1String(name));
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false); // the sheet sorts, so that its rows and the view agree
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    // Every caption readable; the Name column takes the longest item names.
    list->setColumnWidth(0, Twips::toPixels(2400));
    const QFontMetrics metrics(list->header()->font());
    for (int c = 1; c < model->columnCount(); ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        list->setColumnWidth(c, qMax(Twips::toPixels(c == ListCol::Type ? 1000 : 660),
                                     metrics.horizontalAdvance(caption) + 14));
    }
    list->setMinimumWidth(Twips::toPixels(10800));
    list->setFixedHeight(Twips::toPixels(1800));
    return list;
}

QWidget* frmVHL::buildEquipmentTab() {
    auto* tab = new QWidget;
    m_selectedModel = new ListRowModel(selectedCaptions(), this);
    m_availModel = new ListRowModel(availableCaptions(), this);
    lvSelected = equipmentList("lvSelected", m_selectedModel);
    lvAvail = equipmentList("lvAvail", m_availModel);
    // The catalogue is the longer list: it gets the extra height.
    lvAvail->setFixedHeight(Twips::toPixels(2700));

    // The row a user moves to becomes the sheet's selected row; the moves a refresh makes do not.
    connect(lvSelected->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_refreshing) return;
                const int row = current.isValid() ? current.row() : -1;
                guarded(QStringLiteral("lvSelected"), [this, row] { m_sheet.setLvSelectedIndex(row); });
            });
    connect(lvAvail->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_refreshing) return;
                const int row = current.isValid() ? current.row() : -1;
                guarded(QStringLiteral("lvAvail"), [this, row] { m_sheet.setLvAvailIndex(row); });
            });
    connect(lvSelected, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = index.row();
        act("lvSelected", [this, row] {
            m_sheet.setLvSelectedIndex(row);
            m_sheet.lvSelected_DblClick();
        });
    });
    connect(lvAvail, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = index.row();
        act("lvAvail", [this, row] {
            m_sheet.setLvAvailIndex(row);
            m_sheet.lvAvail_DblClick();
        });
    });
    connect(lvSelected->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        act("lvSelected", [this, column] { m_sheet.lvSelected_ColumnClick(column); });
    });
    connect(lvAvail->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { act("lvAvail", [this, column] { m_sheet.lvAvail_ColumnClick(column); }); });

    auto* add = button("PButAdd", QStringLiteral("&Add"), tab);
    auto* del = button("PButDelete", QStringLiteral("&Delete"), tab);
    auto* ammo = button("PButAddAmmo", QStringLiteral("Add A&mmo"), tab);
    connect(add, &QPushButton::clicked, this,
            [this] { act("PButAdd", [this] { m_sheet.PButAdd_Click(); }); });
    connect(del, &QPushButton::clicked, this,
            [this] { act("PButDelete", [this] { m_sheet.PButDelete_Click(); }); });
    connect(ammo, &QPushButton::clicked, this,
            [this] { act("PButAddAmmo", [this] { m_sheet.PButAddAmmo_Click(); }); });

    auto* commands = new QHBoxLayout;
    commands->addWidget(add);
    commands->addWidget(del);
    commands->addWidget(ammo);
    commands->addStretch();

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(caption(QStringLiteral("Equipment carried:"), tab));
    layout->addWidget(lvSelected);
    layout->addLayout(commands);
    layout->addWidget(caption(QStringLiteral("Equipment available:"), tab));
    layout->addWidget(lvAvail);
    return tab;
}

void frmVHL::act(const char* control, const std::function<void()>& action) {
    // A rule meets a value it cannot read only in a damaged design; the failure is reported under
    // the control's name and the window shows what the sheet holds.
    const QString label = QLatin1String(control);
    guarded(label, action);
    guarded(label, [this] { zRefresh(); });
}

void frmVHL::showSelector(QComboBox* combo, const Selector& selector) {
    QStringList shown;
    shown.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        shown.append(combo->itemText(i));
    if (shown != selector.entries()) {
        combo->clear();
        combo->addItems(selector.entries());
    }
    if (combo->currentIndex() != selector.index()) combo->setCurrentIndex(selector.index());
}

void frmVHL::showRows(QTreeView* list, ListRowModel* model, const QList<ListRow>& rows, int selectedIndex) {
    const bool changed = model->setRows(rows);
    const QModelIndex wanted = selectedIndex >= 0 && selectedIndex < model->rowCount()
                                   ? model->index(selectedIndex, 0)
                                   : QModelIndex();
    const bool moved = list->selectionModel()->currentIndex().row() != wanted.row();
    if (moved) {
        list->setCurrentIndex(wanted);
        if (!wanted.isValid()) list->clearSelection();
    }
    // A reset list starts at its top: keep the row the user works on in view.
    if (wanted.isValid() && (changed || moved)) list->scrollTo(wanted);
}

void frmVHL::zRefresh() {
    m_refreshing = true;
    setWindowTitle(literalWindowTitle(m_sheet.caption()));
    if (TName->text() != m_sheet.TName()) TName->setText(m_sheet.TName());

    for (const BoundLabel& b : std::as_const(m_bound))
        b.label->setText((m_sheet.*(b.readout))().text());
    for (int i = 0; i < DesignSheet::kVtolArmourLabels; ++i)
        LArmVTOL[i]->setText(m_sheet.LArmVTOL(i).text());
    for (int i = 0; i < DesignSheet::kVtolInternalLabels; ++i)
        LIntVTOL[i]->setText(m_sheet.LIntVTOL(i).text());

    showSelector(CmboBase, m_sheet.CmboBase());
    showSelector(CmboLevel, m_sheet.CmboLevel());
    showSelector(CmboType, m_sheet.CmboType());
    showSelector(CmboEng, m_sheet.CmboEng());
    showSelector(CmboArm, m_sheet.CmboArm());

    CBoxTurret->setChecked(m_sheet.CBoxTurret());
    CBoxTurret->setVisible(m_sheet.CBoxTurretVisible());
    pnlGround->setVisible(m_sheet.pnlGroundVisible());
    pnlVTOL->setVisible(m_sheet.pnlVTOLVisible());
    PButAddATon->setVisible(m_sheet.PButAddATonVisible());
    const bool below = m_sheet.belowTabButtonsVisible();
    PButReset->setVisible(below);
    PButPrint->setVisible(below);
    PButSave->setVisible(below);
    if (tabVhl->currentIndex() != m_sheet.tabVhl()) tabVhl->setCurrentIndex(m_sheet.tabVhl());

    showRows(lvSelected, m_selectedModel, m_sheet.lvSelected(), m_sheet.lvSelectedIndex());
    showRows(lvAvail, m_availModel, m_sheet.lvAvail(), m_sheet.lvAvailIndex());
    m_refreshing = false;

    if (m_sheet.takeNameFocusRequest()) {
        tabVhl->setCurrentIndex(DesignSheet::TabDesign);
        TName->setFocus();
    }
}

QList<QLabel*> frmVHL::valueLabels() const {
    QList<QLabel*> labels;
    for (const BoundLabel& b : m_bound)
        labels.append(b.label);
    for (QLabel* l : LArmVTOL)
        labels.append(l);
    for (QLabel* l : LIntVTOL)
        labels.append(l);
    return labels;
}

void frmVHL::closeEvent(QCloseEvent* event) {
    // An unsaved design asks a question about this window, so it comes to the front first.
    raise();
    activateWindow();
    // A failure while closing keeps the window open: the design it holds is not lost.
    bool mayClose = false;
    guarded(objectName(), [this, &mayClose] { mayClose = m_sheet.Form_Unload(); });
    guarded(objectName(), [this] { zRefresh(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}
