#include "design/ui/frmVHL.h"

#include "catalogue/ui/ItemFilterBar.h"
#include "catalogue/ui/ItemFilterModel.h"
#include "catalogue/ui/ListRowModel.h"
#include "design/DesignServices.h"
#include "design/StepNames.h"
#include "design/TypedValue.h"
#include "design/ui/SummaryBar.h"
#include "design/ui/UnsavedCopy.h"
#include "library/WindowFit.h"
#include "platform/ErrorReport.h"
#include "platform/Guarded.h"
#include "platform/SettingsStore.h"
#include "platform/ui/ContentScrollArea.h"
#include "platform/ui/FilterBox.h"
#include "platform/ui/ReadoutEditor.h"
#include "platform/ui/SpinArrows.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

const QString kLayoutSection = QStringLiteral("DesignWindow");
// A stored size beyond this is no window size of any screen: a damaged entry.
constexpr int kLargestSide = 10000;

bool positionsKept(const SettingsStore& store) {
    return store.read(QStringLiteral("Settings"), QStringLiteral("SavePositions")) != QLatin1String("0");
}

// "1200,800" and "120,60,60": whole numbers separated by commas, blanks around them allowed;
// nothing for any other text.
std::optional<QList<int>> numberList(const QString& text) {
    if (text.size() > 1000) return std::nullopt;
    QList<int> numbers;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString digits = part.trimmed();
        if (digits.isEmpty() || digits.size() > 6) return std::nullopt;
        for (QChar c : digits)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        numbers.append(digits.toInt());
    }
    return numbers;
}

// The rows each equipment list shows at the window's first size.
constexpr int kCarriedRowsShown = 10;
constexpr int kAvailableRowsShown = 12;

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

frmVHL::frmVHL(DesignServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_sheet(services) {
    setObjectName(QStringLiteral("frmVHL"));
    setAttribute(Qt::WA_DeleteOnClose);

    tabVhl = new QTabWidget(this);
    tabVhl->setObjectName(QStringLiteral("tabVhl"));
    tabVhl->addTab(scrolled(buildDesignTab(), "areaDesignTab"), QStringLiteral("Design"));
    tabVhl->addTab(scrolled(buildEquipmentTab(), "areaEquipmentTab"), QStringLiteral("Equipment"));
    connect(tabVhl, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!m_refreshing) act("tabVhl", [this, tab] { m_sheet.tabVhl_Click(tab); });
    });

    PButReset = button("PButReset", QStringLiteral("&Reset"), this);
    PButPrint = button("PButPrint", QStringLiteral("&Print Preview"), this);
    PButSave = button("PButSave", QStringLiteral("&Save"), this);
    if (auto* tabs = tabVhl->findChild<QTabBar*>()) m_tabOrder.prepend(tabs);
    m_tabOrder.append({PButReset, PButPrint, PButSave});
    for (QPushButton* b : {PButReset, PButPrint, PButSave})
        retainSize(b);
    connect(PButReset, &QPushButton::clicked, this, &frmVHL::resetDesign);
    connect(PButSave, &QPushButton::clicked, this, &frmVHL::saveDesign);
    connect(PButPrint, &QPushButton::clicked, this, &frmVHL::previewDesign);

    auto* below = new QHBoxLayout;
    below->addStretch();
    below->addWidget(PButReset);
    below->addWidget(PButPrint);
    below->addWidget(PButSave);

    m_summary = new SummaryBar(m_sheet, this);

    // The tabs scroll in a small window; the buttons below them and the summary stay in sight.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabVhl, 1);
    layout->addLayout(below);
    layout->addWidget(m_summary);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    buildShortcuts();
    addTypedEntries();
    enableBuiltCommands();
    setTabOrder();
    m_unsavedCopy = new UnsavedCopy(m_sheet, this);
    zRefresh();
    // Every control whole; place() fits it to the screen it opens on.
    resize(sizeHint());
    restoreLayout();
}

frmVHL::~frmVHL() = default;

void frmVHL::enableBuiltCommands() {
    // Every command of the window is built; this is where one not built yet would be switched off.
    m_saveAction->setEnabled(PButSave->isEnabled());
    m_printAction->setEnabled(PButPrint->isEnabled());
}

void frmVHL::buildShortcuts() {
    auto command = [this](const QString& name, const QList<QKeySequence>& keys, auto slot) {
        auto* action = new QAction(name, this);
        action->setObjectName(name);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_undoAction = command(QStringLiteral("actUndo"), {QKeySequence::Undo}, [this] { undo(); });
    m_redoAction =
        command(QStringLiteral("actRedo"),
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                [this] { redo(); });
    // The keys work on both tabs, whether or not the buttons below the tabs are shown.
    m_saveAction = command(QStringLiteral("actSave"), {QKeySequence::Save}, [this] { saveDesign(); });
    m_printAction = command(QStringLiteral("actPrint"), {QKeySequence::Print}, [this] { previewDesign(); });
    // A hidden button's mnemonic is dead; while the equipment tab hides the three buttons, these
    // take their Alt keys, so that Alt+S saves there as it does on the design tab.
    const std::pair<QPushButton*, void (frmVHL::*)()> below[] = {{PButReset, &frmVHL::resetDesign},
                                                                 {PButPrint, &frmVHL::previewDesign},
                                                                 {PButSave, &frmVHL::saveDesign}};
    for (const auto& [b, handler] : below) {
        QAction* key = command(b->objectName() + QStringLiteral("Key"), {QKeySequence::mnemonic(b->text())},
                               [this, handler] { (this->*handler)(); });
        m_hiddenButtonKeys.append({b, key});
    }
    // Ctrl+W closes on every desktop; the desktop's own key for closing (Ctrl+F4) too.
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    if (!closeKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        closeKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_W));
    m_closeAction = command(QStringLiteral("actClose"), closeKeys, [this] { close(); });
    command(QStringLiteral("actFind"), {QKeySequence::Find}, [this] { findItem(); });

    // The name box has an undo of its own for its text; the window's undo covers the name too,
    // so the box leaves those keys to the window.
    TName->installEventFilter(this);
    // Delete removes the carried row as "&Delete" does; Enter on a row works as a double-click.
    lvSelected->installEventFilter(this);
    lvAvail->installEventFilter(this);
}

void frmVHL::resetDesign() {
    if (PButReset->isEnabled()) act("PButReset", [this] { m_sheet.PButReset_Click(); });
}

void frmVHL::saveDesign() {
    if (PButSave->isEnabled()) act("PButSave", [this] { m_sheet.PButSave_Click(); });
}

void frmVHL::previewDesign() {
    if (PButPrint->isEnabled()) act("PButPrint", [this] { m_sheet.services().zPrintPreview(m_sheet); });
}

void frmVHL::setTabOrder() {
    // Top left to bottom right on each tab, then the buttons below the tabs.
    QWidget* previous = nullptr;
    for (QWidget* widget : std::as_const(m_tabOrder)) {
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
QLabel* frmVHL::valueLabel(const DesignFigure& figure) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(figure.control));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(Twips::toPixels(kValueWidthTwips));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setMargin(1);
    m_bound.append({label, &figure});
    return label;
}

QLabel* frmVHL::figureLabel(const char* control) {
    const DesignFigure* figure = DesignFigures::byControl(QLatin1String(control));
    Q_ASSERT(figure);
    return valueLabel(*figure);
}

SpinArrows* frmVHL::figureArrows(const char* control) {
    const DesignFigure* figure = DesignFigures::byControl(QLatin1String(control));
    Q_ASSERT(figure && figure->arrows.name);
    return spin(figure->arrows.name, figure->arrows.step);
}

SpinArrows* frmVHL::spin(const char* name, void (DesignSheet::*step)(DesignSheet::Spin)) {
    auto* arrows = new SpinArrows(QLatin1String(name));
    connect(arrows, &SpinArrows::stepUp, this,
            [this, name, step] { act(name, [this, step] { (m_sheet.*step)(DesignSheet::Spin::Up); }); });
    connect(arrows, &SpinArrows::stepDown, this,
            [this, name, step] { act(name, [this, step] { (m_sheet.*step)(DesignSheet::Spin::Down); }); });
    // A key press steps as often as it says, and is one step to undo.
    connect(arrows, &SpinArrows::stepBy, this, [this, name, step](int steps) {
        act(name, [this, step, steps] {
            const DesignSheet::Spin direction = steps > 0 ? DesignSheet::Spin::Up : DesignSheet::Spin::Down;
            for (int i = 0; i < qAbs(steps); ++i)
                (m_sheet.*step)(direction);
        });
    });
    m_tabOrder.append(arrows);
    return arrows;
}

QComboBox* frmVHL::selector(const DesignFigure& figure) {
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(figure.control));
    combo->setEditable(false);
    combo->setMinimumWidth(Twips::toPixels(2100));
    const char* name = figure.control;
    const auto handler = figure.choose;
    connect(combo, &QComboBox::activated, this, [this, name, handler](int index) {
        if (!m_refreshing) act(name, [this, handler, index] { (m_sheet.*handler)(index); });
    });
    m_tabOrder.append(combo);
    m_selectors.append({combo, &figure});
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

void frmVHL::addFigureRows(QGridLayout* grid, DesignFigure::Place place) {
    QWidget* box = grid->parentWidget();
    for (const DesignFigure& figure : DesignFigures::all()) {
        if (figure.place != place) continue;
        const QString text = figure.caption + u':';
        const QLatin1String control(figure.control);
        if (figure.choose) {
            addSelectorRow(grid, text, selector(figure));
        } else if (control == QLatin1String("TName")) {
            TName = new QLineEdit(box);
            TName->setObjectName(control);
            TName->setMaxLength(DesignSheet::kMaxNameLength);
            connect(TName, &QLineEdit::textEdited, this, [this](const QString& typed) {
                act(
                    "TName", [this, typed] { m_sheet.TName_Change(typed); }, DesignHistory::Join::TypingName);
            });
            m_tabOrder.append(TName);
            const int row = grid->count() == 0 ? 0 : grid->rowCount();
            grid->addWidget(caption(text, box), row, 0);
            grid->addWidget(TName, row, 1, 1, 3);
        } else if (control == QLatin1String("CBoxTurret")) {
            CBoxTurret = new QCheckBox(figure.caption, box);
            CBoxTurret->setObjectName(control);
            retainSize(CBoxTurret);
            connect(CBoxTurret, &QCheckBox::clicked, this, [this](bool ticked) {
                act("CBoxTurret", [this, ticked] { m_sheet.CBoxTurret_Click(ticked); });
            });
            m_tabOrder.append(CBoxTurret);
            grid->addWidget(CBoxTurret, grid->rowCount(), 0, 1, 4);
        } else {
            QLabel* value = valueLabel(figure);
            addRow(grid, text, value,
                   figure.arrows.name ? spin(figure.arrows.name, figure.arrows.step) : nullptr);
        }
    }
}

QWidget* frmVHL::buildGeneralPanel() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = group(QStringLiteral("General"), grid);
    addFigureRows(grid, DesignFigure::Place::General);
    return box;
}

QWidget* frmVHL::buildSpeedPanel() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = group(QStringLiteral("Speed and Engine"), grid);
    addFigureRows(grid, DesignFigure::Place::Speed);
    return box;
}

QWidget* frmVHL::buildArmourPanel() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = group(QStringLiteral("Armor, Heat Sinks and Turret"), grid);
    addFigureRows(grid, DesignFigure::Place::Armour);
    return box;
}

QWidget* frmVHL::buildTonnagePanel() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = group(QStringLiteral("Tonnage"), grid);
    addFigureRows(grid, DesignFigure::Place::Tonnage);
    return box;
}

namespace {

// An equipment list asks for the width that shows its columns whole, without insisting on it.
class EquipmentView : public QTreeView {
public:
    void setWholeWidth(int width) {
        m_wholeWidth = width;
        updateGeometry();
    }
    QSize sizeHint() const override { return {m_wholeWidth, minimumHeight()}; }

private:
    int m_wholeWidth = 0;
};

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
    grid->addWidget(caption(QStringLiteral("Armor"), cell), 1, 0);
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
    const auto cell = [this](const QString& title, const char* armour, const char* internal, bool arrows) {
        QLabel* points = figureLabel(armour);
        return locationCell(title, points, arrows ? figureArrows(armour) : nullptr, figureLabel(internal));
    };
    grid->addWidget(cell(QStringLiteral("Front"), "LFArm", "LFInt", true), 0, 1, Qt::AlignTop);
    grid->addWidget(cell(QStringLiteral("Left Side"), "LLArm", "LLint", true), 1, 0, Qt::AlignTop);
    grid->addWidget(cell(QStringLiteral("Turret"), "LTArm", "LTInt", true), 1, 1, Qt::AlignTop);
    grid->addWidget(cell(QStringLiteral("Right Side"), "LRArm", "LRInt", false), 1, 2, Qt::AlignTop);
    grid->addWidget(cell(QStringLiteral("Rear"), "LRearArm", "LRearInt", true), 2, 1, Qt::AlignTop);
    return panel;
}

QWidget* frmVHL::buildVtolDiagram() {
    QWidget* panel = diagramPanel("pnlVTOL");
    // The labels are made in their numbered order, as the window has always listed them.
    std::array<QLabel*, DesignSheet::kVtolArmourLabels> armour{};
    std::array<QLabel*, DesignSheet::kVtolInternalLabels> internal{};
    for (int i = 0; i < DesignSheet::kVtolArmourLabels; ++i)
        armour[i] = figureLabel(qPrintable(QStringLiteral("LArmVTOL%1").arg(i)));
    for (int i = 0; i < DesignSheet::kVtolInternalLabels; ++i)
        internal[i] = figureLabel(qPrintable(QStringLiteral("LIntVTOL%1").arg(i)));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(locationCell(QStringLiteral("Front"), armour[0], figureArrows("LArmVTOL0"), internal[0]),
                    0, 1, Qt::AlignTop);
    grid->addWidget(
        locationCell(QStringLiteral("Left Side"), armour[2], figureArrows("LArmVTOL2"), internal[2]), 1, 0,
        Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Rotor"), armour[3], figureArrows("LArmVTOL3"), nullptr), 1,
                    1, Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Right Side"), armour[1], nullptr, internal[1]), 1, 2,
                    Qt::AlignTop);
    grid->addWidget(locationCell(QStringLiteral("Rear"), armour[4], figureArrows("LArmVTOL4"), internal[3]),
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
    auto* diagramBox = new QGroupBox(QStringLiteral("Armor Diagram"));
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
            [this] { act("PButCost", [this] { m_sheet.services().zGenVhlCost(m_sheet); }); });
    connect(PButStats, &QPushButton::clicked, this,
            [this] { act("PButStats", [this] { m_sheet.services().zGenVhlStats(m_sheet); }); });
    QPushButton* compare = compareButton(tab);
    m_tabOrder.append({PButAddATon, PButCost, PButStats, compare});
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(PButAddATon);
    commands->addWidget(PButCost);
    commands->addWidget(PButStats);
    commands->addWidget(compare);

    auto* right = new QVBoxLayout;
    right->addWidget(diagramBox);
    right->addLayout(commands);
    right->addStretch();

    // A wider window (a maximised one) widens the three columns, the diagram the most, rather
    // than leaving the room blank to their right.
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(right, 2);
    return tab;
}

QPushButton* frmVHL::compareButton(QWidget* tab) {
    QPushButton* compare = button("PButCompare", QStringLiteral("C&ompare..."), tab);
    connect(compare, &QPushButton::clicked, this,
            [this] { act("PButCompare", [this] { m_sheet.services().compareDesign(m_sheet); }); });
    return compare;
}

QTreeView* frmVHL::equipmentList(const char* name, QAbstractItemModel* model) {
    auto* list = new EquipmentView;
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
    list->header()->setSortIndicatorShown(false);
    list->header()->setStretchLastSection(false);
    list->setTextElideMode(Qt::ElideRight);
    const QList<int> widths = wholeColumnWidths(list);
    int sum = 0;
    for (int c = 0; c < widths.size(); ++c) {
        list->setColumnWidth(c, widths.at(c));
        sum += widths.at(c);
    }
    // Every column whole at the window's first size, with room for the scroll bar a long list
    // brings. A smaller window makes the list narrower and its own scroll bar reaches the rest.
    const int frame = 2 * list->frameWidth();
    list->setWholeWidth(
        qMax(Twips::toPixels(10800), sum + frame + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    list->setMinimumHeight(heightForRows(list, kCarriedRowsShown));
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabOrder.append(list);
    return list;
}

QList<int> frmVHL::wholeColumnWidths(const QTreeView* list) {
    // Every caption readable, and the longest usual cell of a column ("Equipment", "Right Side",
    // a cost of millions); the Name column takes the longest item names. Longer texts are cut
    // with their whole text in the tooltip.
    const QAbstractItemModel* model = list->model();
    QList<int> widths{Twips::toPixels(2400)};
    const QFontMetrics captions(list->header()->font());
    const QFontMetrics cells(list->font());
    const bool carried = model->columnCount() > SelCol::Cost;
    for (int c = 1; c < model->columnCount(); ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        QString widest = QStringLiteral("15-21");
        if (c == SelCol::Type) widest = itemKindText(ItemKind::Equipment);
        if (carried && c == SelCol::Location) widest = QStringLiteral("Right Side");
        if (c == (carried ? int(SelCol::Cost) : int(AvailCol::Cost))) widest = QStringLiteral("10000000");
        widths.append(qMax(captions.horizontalAdvance(caption) + 2 * captions.height(),
                           cells.horizontalAdvance(widest) + cells.height()));
    }
    return widths;
}

int frmVHL::heightForRows(const QTreeView* list, int rows) {
    // The rows of the view's own text, the header above them and the frame around both.
    const int row = QFontMetrics(list->font()).height() + 3;
    return list->header()->sizeHint().height() + rows * row + 2 * list->frameWidth();
}

QWidget* frmVHL::buildAvailableCaption(QWidget* tab) {
    auto* row = new QWidget(tab);
    m_availFilter = new ItemFilterBar(row);
    // The filter only hides rows: the sheet's rows, its order and its chosen row stay as they are,
    // and a list rebuilt for another base or level is shown through the same filter.
    connect(m_availFilter, &ItemFilterBar::filterChanged, this, &frmVHL::filterAvailable);
    connect(m_availFilter->textBox(), &FilterBox::wentDown, this, [this] {
        lvAvail->setFocus();
        if (!lvAvail->currentIndex().isValid() && m_availShown->rowCount() > 0)
            lvAvail->setCurrentIndex(m_availShown->index(0, 0));
    });
    m_tabOrder.append({m_availFilter->textBox(), m_availFilter->kindBox()});
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption(QStringLiteral("Equipment available:"), row));
    layout->addStretch();
    m_availFilter->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    layout->addWidget(m_availFilter);
    return row;
}

void frmVHL::filterAvailable(const ItemFilter& filter) {
    guarded(QStringLiteral("TxtFilter"), [this, &filter] {
        m_availShown->setFilter(filter);
        forgetHiddenChoice();
        const QScopedValueRollback<bool> refreshing(m_refreshing, true);
        showRows(lvAvail, m_availModel, m_sheet.lvAvail(), m_sheet.lvAvailIndex());
    });
}

void frmVHL::forgetHiddenChoice() {
    // Add must never take a row the user cannot see: a chosen row the filter hides, since the
    // filter changed or an undo chose it again, is chosen no more. A chosen row shown stays.
    const int chosen = m_sheet.lvAvailIndex();
    if (chosen >= 0 && m_availShown->viewRow(chosen) < 0) m_sheet.setLvAvailIndex(-1);
}

void frmVHL::findItem() {
    // The filter sits above the available list, on the equipment tab.
    if (tabVhl->currentIndex() != DesignSheet::TabEquipment)
        tabVhl->setCurrentIndex(DesignSheet::TabEquipment);
    m_availFilter->textBox()->setFocus(Qt::ShortcutFocusReason);
    m_availFilter->textBox()->selectAll();
}

QWidget* frmVHL::buildEquipmentTab() {
    auto* tab = new QWidget;
    m_selectedModel = new ListRowModel(ListOrder::Kind::Selected, this);
    m_availModel = new ListRowModel(ListOrder::Kind::Available, this);
    lvSelected = equipmentList("lvSelected", m_selectedModel);
    // The buttons under the carried list come between the two lists in the Tab order.
    PButAdd = button("PButAdd", QStringLiteral("&Add"), tab);
    PButDelete = button("PButDelete", QStringLiteral("&Delete"), tab);
    PButAddAmmo = button("PButAddAmmo", QStringLiteral("Add A&mmo"), tab);
    m_tabOrder.append({PButAdd, PButDelete, PButAddAmmo});
    QWidget* availCaption = buildAvailableCaption(tab);
    m_availShown = new ItemFilterModel(m_availModel, this);
    lvAvail = equipmentList("lvAvail", m_availShown);
    // The catalogue is the longer list: it starts taller.
    lvAvail->setMinimumHeight(heightForRows(lvAvail, kAvailableRowsShown));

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
                const int row = m_availShown->sourceRow(current.row());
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
        // The row the user points at is the row of the list as filtered.
        const int row = m_availShown->sourceRow(index.row());
        act("lvAvail", [this, row] {
            m_sheet.setLvAvailIndex(row);
            m_sheet.lvAvail_DblClick();
        });
    });
    connect(lvSelected->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        act(
            "lvSelected", [this, column] { m_sheet.lvSelected_ColumnClick(column); },
            DesignHistory::Join::Separate, "lvSelected_ColumnClick");
    });
    connect(lvAvail->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { act("lvAvail", [this, column] { m_sheet.lvAvail_ColumnClick(column); }); });

    QPushButton* add = PButAdd;
    QPushButton* del = PButDelete;
    QPushButton* ammo = PButAddAmmo;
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
    // Both lists take the room of a larger window, the catalogue the larger share.
    layout->addWidget(caption(QStringLiteral("Equipment carried:"), tab));
    layout->addWidget(lvSelected, 2);
    layout->addLayout(commands);
    layout->addWidget(availCaption);
    layout->addWidget(lvAvail, 3);
    return tab;
}

void frmVHL::act(const char* control, const std::function<void()>& action, DesignHistory::Join join,
                 const char* step) {
    // A rule meets a value it cannot read only in a damaged design; the failure is reported under
    // the control's name and the window shows what the sheet holds. What the action changed
    // before it failed is a step like any other, so it can be taken back.
    const QString label = QLatin1String(control);
    // Named before it runs, while the row it acts on is still the one selected.
    const QString name = StepNames::name(m_sheet, QLatin1String(step ? step : control));
    DesignSnapshot before(m_sheet);
    guarded(label, action);
    guarded(label, [this, &before, join, &name] {
        m_history.recordAction(std::move(before), m_sheet, join, name);
        noteSavedState();
        m_unsavedCopy->changed();
    });
    guarded(label, [this] { zRefresh(); });
}

void frmVHL::addTypedEntries() {
    for (const Bound<QLabel>& bound : std::as_const(m_bound)) {
        const DesignFigure* figure = bound.figure;
        if (!figure->arrows.name) continue;
        auto* arrows = findChild<SpinArrows*>(QLatin1String(figure->arrows.name));
        if (!arrows) continue;
        auto* editor = new ReadoutEditor(bound.widget, arrows);
        // However many steps the number takes, the entry is one action and one step to undo.
        connect(editor, &ReadoutEditor::entered, this, [this, figure](const QString& text) {
            act(figure->arrows.name, [this, figure, text] { TypedValue::stepTo(m_sheet, *figure, text); });
        });
    }
}

void frmVHL::noteSavedState() {
    m_history.noteSavedState(m_sheet);
}

void frmVHL::markSavedState() {
    m_history.markSaved(m_sheet);
}

namespace {

QString commandText(const QString& command, const QString& step) {
    // An item's "&" is part of its name, not the mark of an access key.
    return step.isEmpty() ? command : command + u' ' + QString(step).replace(u'&', QStringLiteral("&&"));
}

} // namespace

QString frmVHL::undoText() const {
    return commandText(QStringLiteral("&Undo"), m_history.undoName());
}

QString frmVHL::redoText() const {
    return commandText(QStringLiteral("&Redo"), m_history.redoName());
}

bool frmVHL::undo() {
    const bool done =
        guarded(QStringLiteral("Undo"), [this] { return m_history.undo(m_sheet); }).value_or(false);
    guarded(QStringLiteral("Undo"), [this] {
        m_unsavedCopy->changed();
        zRefresh();
    });
    return done;
}

bool frmVHL::redo() {
    const bool done =
        guarded(QStringLiteral("Redo"), [this] { return m_history.redo(m_sheet); }).value_or(false);
    guarded(QStringLiteral("Redo"), [this] {
        m_unsavedCopy->changed();
        zRefresh();
    });
    return done;
}

bool frmVHL::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TName && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            // Not taken by the box: the window's shortcut runs.
            event->ignore();
            return true;
        }
    }
    if ((watched == lvSelected || watched == lvAvail) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->modifiers() & ~Qt::KeypadModifier) return QWidget::eventFilter(watched, event);
        auto* list = static_cast<QTreeView*>(watched);
        const QModelIndex current = list->currentIndex();
        if (watched == lvSelected && key->key() == Qt::Key_Delete) {
            PButDelete->click();
            return true;
        }
        if (enter && current.isValid()) {
            Q_EMIT list->doubleClicked(current);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmVHL::showSort(QTreeView* list, int column, ListOrder::Direction direction) {
    QHeaderView* header = list->header();
    header->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header->setSortIndicator(column, direction == ListOrder::Direction::Ascending ? Qt::AscendingOrder
                                                                                      : Qt::DescendingOrder);
}

QString frmVHL::columnWidths() const {
    QStringList widths;
    for (const QTreeView* list : {lvSelected, lvAvail})
        for (int c = 0; c < list->model()->columnCount(); ++c)
            widths.append(QString::number(list->columnWidth(c)));
    return widths.join(QLatin1Char(','));
}

bool frmVHL::applyColumnWidths(const QString& text) {
    const std::optional<QList<int>> widths = numberList(text);
    const int selected = lvSelected->model()->columnCount();
    const int avail = lvAvail->model()->columnCount();
    if (!widths || widths->size() != selected + avail) return false;
    for (int w : *widths)
        if (w < 8 || w > kLargestSide) return false;
    // A column made narrower than its whole width in an earlier run comes back whole.
    const QList<int> selectedLeast = wholeColumnWidths(lvSelected);
    const QList<int> availLeast = wholeColumnWidths(lvAvail);
    for (int c = 0; c < selected; ++c)
        lvSelected->setColumnWidth(c, qMax(widths->at(c), selectedLeast.at(c)));
    for (int c = 0; c < avail; ++c)
        lvAvail->setColumnWidth(c, qMax(widths->at(selected + c), availLeast.at(c)));
    return true;
}

void frmVHL::restoreLayout() {
    const SettingsStore& store = m_sheet.services().settingsStore();
    if (!positionsKept(store)) return;
    const std::optional<QList<int>> size = numberList(store.read(kLayoutSection, QStringLiteral("Size")));
    if (size && size->size() == 2) {
        const QSize wanted(size->at(0), size->at(1));
        const QSize least = minimumSizeHint();
        if (wanted.width() >= least.width() && wanted.height() >= least.height() &&
            wanted.width() <= kLargestSide && wanted.height() <= kLargestSide)
            resize(wanted);
    }
    // Shown maximised when shown; the size above is the one it returns to.
    if (store.read(kLayoutSection, QStringLiteral("Maximized")) == QLatin1String("1"))
        setWindowState(windowState() | Qt::WindowMaximized);
    applyColumnWidths(store.read(kLayoutSection, QStringLiteral("Columns")));
}

void frmVHL::saveLayout() const {
    const SettingsStore& store = m_sheet.services().settingsStore();
    if (!positionsKept(store)) return;
    const QSize size = isMaximized() ? normalGeometry().size() : this->size();
    store.write(kLayoutSection, QStringLiteral("Size"),
                QStringLiteral("%1,%2").arg(size.width()).arg(size.height()));
    store.write(kLayoutSection, QStringLiteral("Maximized"),
                isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
    store.write(kLayoutSection, QStringLiteral("Columns"), columnWidths());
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
    // The view may show the rows through a filter, which may hide the selected one.
    QModelIndex wanted = selectedIndex >= 0 && selectedIndex < model->rowCount()
                             ? model->index(selectedIndex, 0)
                             : QModelIndex();
    if (auto* filtered = qobject_cast<ItemFilterModel*>(list->model()))
        wanted = filtered->mapFromSource(wanted);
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
    setWindowTitle(literalWindowTitle(m_sheet.caption()) + QStringLiteral("[*]"));
    if (TName->text() != m_sheet.TName()) TName->setText(m_sheet.TName());

    for (const Bound<QLabel>& b : std::as_const(m_bound))
        b.widget->setText(b.figure->text(m_sheet));
    for (const Bound<QComboBox>& b : std::as_const(m_selectors))
        showSelector(b.widget, std::get<Selector>(b.figure->read(m_sheet)));

    CBoxTurret->setChecked(m_sheet.CBoxTurret());
    CBoxTurret->setVisible(m_sheet.CBoxTurretVisible());
    pnlGround->setVisible(m_sheet.pnlGroundVisible());
    pnlVTOL->setVisible(m_sheet.pnlVTOLVisible());
    PButAddATon->setVisible(m_sheet.PButAddATonVisible());
    const bool below = m_sheet.belowTabButtonsVisible();
    PButReset->setVisible(below);
    PButPrint->setVisible(below);
    PButSave->setVisible(below);
    for (const auto& [b, key] : std::as_const(m_hiddenButtonKeys))
        key->setEnabled(!below && b->isEnabled());
    if (tabVhl->currentIndex() != m_sheet.tabVhl()) tabVhl->setCurrentIndex(m_sheet.tabVhl());

    showRows(lvSelected, m_selectedModel, m_sheet.lvSelected(), m_sheet.lvSelectedIndex());
    showRows(lvAvail, m_availModel, m_sheet.lvAvail(), m_sheet.lvAvailIndex());
    forgetHiddenChoice();
    showSort(lvSelected, m_sheet.lvSelectedSortColumn(), m_sheet.lvSelectedSortDirection());
    showSort(lvAvail, m_sheet.lvAvailSortColumn(), m_sheet.lvAvailSortDirection());
    showFreeTons();
    showSummary();
    m_undoAction->setEnabled(m_history.canUndo());
    m_redoAction->setEnabled(m_history.canRedo());
    m_undoAction->setText(undoText());
    m_redoAction->setText(redoText());
    m_refreshing = false;

    if (m_sheet.takeNameFocusRequest()) {
        tabVhl->setCurrentIndex(DesignSheet::TabDesign);
        TName->setFocus();
    }
}

void frmVHL::showFreeTons() {
    // An overweight design stands out: the free tons below 0 in red and bold.
    QLabel* label = findChild<QLabel*>(QStringLiteral("LFreeTons"));
    if (!label) return;
    const bool over = m_sheet.LFreeTons().value() < 0;
    QFont font = label->font();
    if (font.bold() != over) {
        font.setBold(over);
        label->setFont(font);
    }
    QPalette palette = label->palette();
    const QColor text = over ? QColor(Qt::red) : QApplication::palette(label).color(QPalette::WindowText);
    if (palette.color(QPalette::WindowText) != text) {
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
}

void frmVHL::showSummary() {
    m_summary->refresh();
    // The title's marker: the design differs from the one last made, retrieved or saved.
    setWindowModified(!m_sheet.wSaved());
}

QWidget* frmVHL::scrolled(QWidget* page, const char* name) {
    auto* area = new ContentScrollArea(page);
    area->setObjectName(QLatin1String(name));
    return area;
}

void frmVHL::place(const QPoint& topLeft, const QWidget* owner) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::screenAt(topLeft);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        move(topLeft);
        return;
    }
    // Until the window is shown its frame is unknown: room for a title bar and a border is kept,
    // so that the bottom edge with the buttons does not end below the screen.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.isNull()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        frame = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + border,
                         border, border);
    }
    // A window that opens maximised is maximised on the screen it is placed on, not on the one
    // it would have had before.
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (maximised) setWindowState(windowState() & ~Qt::WindowMaximized);
    setScreen(screen);
    // topLeft is where the frame goes, as with move(). A window that sticks out below or right
    // is made smaller where it stands, clear of the main window above it, while it keeps half
    // its size; smaller than that it is better moved.
    const QPoint inside(frame.left(), frame.top());
    const QSize least = minimumSizeHint().expandedTo(size() / 2);
    const QRect fitted =
        WindowFit::fit(QRect(topLeft + inside, size()), screen->availableGeometry(), frame, least);
    resize(fitted.size());
    move(fitted.topLeft() - inside);
    if (maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

QList<QLabel*> frmVHL::valueLabels() const {
    QList<QLabel*> labels;
    for (const Bound<QLabel>& b : m_bound)
        labels.append(b.widget);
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
    if (mayClose) {
        guarded(objectName(), [this] { saveLayout(); });
        guarded(objectName(), [this] { m_unsavedCopy->closed(); });
        event->accept();
    } else {
        event->ignore();
    }
}
