#include "shell/ui/Commands.h"

#include "design/ui/frmVHL.h"
#include "shell/DesignFileCommands.h"
#include "shell/ui/Application.h"
#include "shell/ui/CompareDesigns.h"
#include "shell/ui/frmTool.h"
#include "shell/ui/ToolIcons.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace {

struct Row {
    Command command;
    const char* menuName; // nullptr: on no menu
    const char* text;     // the menu entry's text
    const char* toolKey;  // nullptr: on no toolbar button
    const char* tip;
    ToolIcons::Kind image; // the button's image; no meaning without a button
    QList<QKeySequence> keys;
    // Where the keys reach: from any window of the program (unless a modal window blocks
    // them), or from the main window only.
    Qt::ShortcutContext keyReach;
    // The menu entry and keys wait for the start-up as the toolbar button does.
    bool menuWaits;
    bool (*enabled)(const frmTool& tool); // nullptr: always enabled
    void (*handler)(frmTool& tool);
};

const std::array<Row, Commands::kCount>& table() {
    using K = QKeySequence;
    static const std::array<Row, Commands::kCount> rows{{
        // clang-format off
        {Command::OpenDB, "mnuFileOpenDB", "&Open Database", "tButOpenDB", "Open Database", ToolIcons::OpenDB, {}, Qt::WindowShortcut, false, nullptr,
         [](frmTool& tool) { tool.app().vehicles().zOpenDB(); }},
        {Command::NewDB, "mnuFileNewDB", "&New Database", "tButNewDB", "New Database", ToolIcons::NewDB, {}, Qt::WindowShortcut, false, nullptr,
         [](frmTool& tool) { tool.app().vehicles().zMakeNewVhlDB(); }},
        {Command::OpenVhl, "mnuFileOpenVhl", "Open V&ehicle", "tButOpenVhl", "Open Vehicle", ToolIcons::OpenVhl, {K(K::Open)}, Qt::ApplicationShortcut, true, nullptr,
         [](frmTool& tool) { tool.app().vehicles().zOpenVhl(); }},
        {Command::NewVhl, "mnuFileNewVhl", "New &Vehicle", "tButNewVhl", "New Vehicle", ToolIcons::NewVhl, {K(K::New)}, Qt::ApplicationShortcut, true, nullptr,
         [](frmTool& tool) { tool.zNewVehicle(); }},
        {Command::DelVhl, nullptr, "Delete Vehicle", "tButDelVhl", "Delete Vehicle", ToolIcons::DelVhl, {}, Qt::WindowShortcut, false, nullptr,
         [](frmTool& tool) { tool.app().vehicles().zDeleteVhl(); }},
        {Command::Options, "mnuOpt", "Op&tions", "tButOpt", "Optional Settings", ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr,
         [](frmTool& tool) { tool.showOptions(); }},
        {Command::Exit, "mnuFileExit", "E&xit", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr,
         [](frmTool& tool) { tool.close(); }},
        {Command::About, "mnuAboutVhl", "&The Vehicle Kestrum", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr,
         [](frmTool& tool) { tool.showAbout(); }},
        // Undo and Redo act on the design window the user worked in last. Their keys are the
        // design window's own there; here they reach the main window only.
        {Command::Undo, "mnuEditUndo", "&Undo", nullptr, nullptr, ToolIcons::Options, {K(K::Undo)}, Qt::WindowShortcut, false,
         [](const frmTool& tool) { const frmVHL* design = tool.lastDesign(); return design && design->canUndo(); },
         [](frmTool& tool) { if (frmVHL* design = tool.lastDesign()) design->undo(); }},
        {Command::Redo, "mnuEditRedo", "&Redo", nullptr, nullptr, ToolIcons::Options, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), K(Qt::CTRL | Qt::Key_Y)}, Qt::WindowShortcut, false,
         [](const frmTool& tool) { const frmVHL* design = tool.lastDesign(); return design && design->canRedo(); },
         [](frmTool& tool) { if (frmVHL* design = tool.lastDesign()) design->redo(); }},
        // The texts of the recent databases are theirs, set whenever the File menu opens.
        {Command::Recent1, "mnuFileRecent1", "", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr, [](frmTool& tool) { tool.zOpenRecent(0); }},
        {Command::Recent2, "mnuFileRecent2", "", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr, [](frmTool& tool) { tool.zOpenRecent(1); }},
        {Command::Recent3, "mnuFileRecent3", "", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr, [](frmTool& tool) { tool.zOpenRecent(2); }},
        {Command::Recent4, "mnuFileRecent4", "", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr, [](frmTool& tool) { tool.zOpenRecent(3); }},
        {Command::Recent5, "mnuFileRecent5", "", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr, [](frmTool& tool) { tool.zOpenRecent(4); }},
        {Command::Recent6, "mnuFileRecent6", "", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr, [](frmTool& tool) { tool.zOpenRecent(5); }},
        {Command::Recent7, "mnuFileRecent7", "", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr, [](frmTool& tool) { tool.zOpenRecent(6); }},
        {Command::Recent8, "mnuFileRecent8", "", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, false, nullptr, [](frmTool& tool) { tool.zOpenRecent(7); }},
        // The open design when there is one, else the one chosen in the vehicle list.
        {Command::ExportDesigns, "mnuFileExportDesigns", "Ex&port Designs...", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, true, nullptr,
         [](frmTool& tool) { frmVHL* design = tool.lastDesign();
                        DesignFileCommands::exportDesigns(tool.app().vehicles(), design ? std::optional(StoredDesignCodec::fromSheet(design->sheet())) : std::nullopt); }},
        {Command::ImportDesigns, "mnuFileImportDesigns", "&Import Designs...", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, true, nullptr,
         [](frmTool& tool) { DesignFileCommands::importDesigns(tool.app().vehicles(), tool.app().catalogue()); }},
        {Command::CompareDesigns, "mnuFileCompareDesigns", "&Compare Designs...", nullptr, nullptr, ToolIcons::Options, {}, Qt::WindowShortcut, true, nullptr,
         [](frmTool& tool) { CompareDesigns::fromList(tool.app()); }},
        // clang-format on
    }};
    return rows;
}

const Row& row(Command command) {
    const Row& r = table()[static_cast<std::size_t>(command)];
    Q_ASSERT(r.command == command);
    return r;
}

// The toolbar, left to right; an empty place is a separator.
const std::optional<Command> kToolbar[] = {Command::OpenDB, Command::NewDB,  std::nullopt, Command::OpenVhl,
                                           Command::NewVhl, Command::DelVhl, std::nullopt, Command::Options};

} // namespace

Commands::Commands(frmTool& tool) : QObject(&tool), m_tool(tool) {
    for (const Row& r : table()) {
        auto* action = new QAction(QLatin1String(r.text), &tool);
        action->setObjectName(QLatin1String(r.menuName ? r.menuName : r.toolKey));
        action->setShortcuts(r.keys);
        action->setShortcutContext(r.keyReach);
        const Command command = r.command;
        connect(action, &QAction::triggered, &tool, [&tool, command] { tool.zMenuClick(command); });
        m_actions[static_cast<std::size_t>(command)] = action;
    }
}

QAction* Commands::action(Command command) const {
    return m_actions[static_cast<std::size_t>(command)];
}

void Commands::fillToolbar(QToolBar& toolbar) const {
    for (const std::optional<Command>& place : kToolbar) {
        if (!place) {
            toolbar.addSeparator();
            continue;
        }
        const Row& r = row(*place);
        // A button of its own rather than the menu's action, since a click runs the command
        // under the toolbar's start-up rule and label; it looks as the toolbar's own buttons do.
        auto* button = new QToolButton(&toolbar);
        button->setObjectName(QLatin1String(r.toolKey));
        button->setIcon(ToolIcons::icon(r.image));
        button->setToolTip(QLatin1String(r.tip));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(toolbar.iconSize());
        button->setToolButtonStyle(toolbar.toolButtonStyle());
        QAction* action = this->action(*place);
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        const Command command = *place;
        connect(button, &QToolButton::clicked, &m_tool, [this, command] { m_tool.zToolbarClick(command); });
        toolbar.addWidget(button);
    }
}

void Commands::updateEnabled() {
    for (const Row& r : table()) {
        if (r.enabled) action(r.command)->setEnabled(r.enabled(m_tool));
    }
    // Undo and Redo name the step they would take in the design window they act on.
    const frmVHL* design = m_tool.lastDesign();
    action(Command::Undo)->setText(design ? design->undoText() : QLatin1String(row(Command::Undo).text));
    action(Command::Redo)->setText(design ? design->redoText() : QLatin1String(row(Command::Redo).text));
}

QList<Command> Commands::recent() {
    return {Command::Recent1, Command::Recent2, Command::Recent3, Command::Recent4,
            Command::Recent5, Command::Recent6, Command::Recent7, Command::Recent8};
}

bool Commands::updateRecent(const QStringList& paths) {
    const QList<Command> entries = recent();
    for (int i = 0; i < entries.size(); ++i) {
        QAction* entry = action(entries.at(i));
        const bool used = i < paths.size();
        // A "&" in a path is text, not the mark of an access key.
        entry->setText(used ? QStringLiteral("&%1 %2").arg(i + 1).arg(
                                  QString(paths.at(i)).replace(QLatin1Char('&'), QStringLiteral("&&")))
                            : QString());
        entry->setVisible(used);
    }
    return !paths.isEmpty();
}

QString Commands::toolbarKey(Command command) {
    return QLatin1String(row(command).toolKey);
}

QString Commands::menuName(Command command) {
    return QLatin1String(row(command).menuName);
}

bool Commands::menuWaitsForStartUp(Command command) {
    return row(command).menuWaits;
}

void Commands::run(Command command) {
    row(command).handler(m_tool);
}
