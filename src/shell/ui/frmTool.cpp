#include "shell/ui/frmTool.h"

#include "design/ui/frmVHL.h"
#include "platform/Guarded.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/ui/LoadedWindows.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/ToolIcons.h"
#include "shell/ui/VehicleCommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <memory>

// The resources live in a static library, whose initialiser the linker would otherwise drop.
static void loadResources() {
    Q_INIT_RESOURCE(resources);
}

frmTool::frmTool(Application& app, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_app(app) {
    setObjectName(QStringLiteral("frmTool"));
    // Every window of the program shows its icon.
    loadResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kestrum.svg")));
    setWindowTitle(Program::applicationTitle());

    buildMenu();

    auto* client = new QWidget(this);
    client->setFixedSize(Twips::toPixels(7425), Twips::toPixels(525));
    setCentralWidget(client);

    auto* SSFrame1 = new QFrame(client);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Twips::place(SSFrame1, 0, 0, 7335, 30);

    buildToolbar(client);

    DiagInfo = new QLabel(client);
    DiagInfo->setObjectName(QStringLiteral("DiagInfo"));
    DiagInfo->setTextFormat(Qt::PlainText);
    DiagInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    DiagInfo->setIndent(3);
    // The line is as tall as its font needs, centred on the place it was laid out for, and
    // starts after the toolbar, whose buttons take the width this platform's style gives them.
    const QRect line = Twips::rect(2640, 240, 4695, 255);
    const int height = qMax(line.height(), DiagInfo->fontMetrics().height() + 4);
    const int left = qMax(line.left(), Toolbar1->geometry().right() + 6);
    // It must also keep its sunken frame inside the strip, whose height is fixed.
    const int top = qMin(line.center().y() - height / 2 + 1, client->height() - height - 2);
    DiagInfo->setGeometry(left, top, line.right() - left + 1, height);

    enableBuiltCommands();
    adjustSize();
    setFixedSize(sizeHint());
    VehicleCommands::attach(*this);
}

bool frmTool::commandBuilt(const QString& name) {
    // Every command is built; a command added before its feature goes on this list.
    static const QStringList notBuilt;
    return !notBuilt.contains(name);
}

void frmTool::enableBuiltCommands() {
    for (QAction* action : findChildren<QAction*>()) {
        const QString name = action->objectName();
        if (name.startsWith(QLatin1String("tBut")) || name.startsWith(QLatin1String("mnu")))
            action->setEnabled(commandBuilt(name));
    }
}

frmTool::~frmTool() {
    VehicleCommands::detach(*this);
}

void frmTool::buildMenu() {
    auto* bar = new QMenuBar(this);
    setMenuBar(bar);

    QMenu* mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* newVhl = mnuFile->addAction(QStringLiteral("New &Vehicle"));
    newVhl->setObjectName(QStringLiteral("mnuFileNewVhl"));
    // Any window of the program takes the key, unless a modal window blocks it.
    newVhl->setShortcut(QKeySequence::New);
    newVhl->setShortcutContext(Qt::ApplicationShortcut);
    QAction* openVhl = mnuFile->addAction(QStringLiteral("Open V&ehicle"));
    openVhl->setObjectName(QStringLiteral("mnuFileOpenVhl"));
    openVhl->setShortcut(QKeySequence::Open);
    openVhl->setShortcutContext(Qt::ApplicationShortcut);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep0"));
    QAction* newDb = mnuFile->addAction(QStringLiteral("&New Database"));
    newDb->setObjectName(QStringLiteral("mnuFileNewDB"));
    QAction* openDb = mnuFile->addAction(QStringLiteral("&Open Database"));
    openDb->setObjectName(QStringLiteral("mnuFileOpenDB"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep1"));
    QAction* exit = mnuFile->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));

    buildEditMenu(bar);

    QAction* options = bar->addAction(QStringLiteral("Op&tions"));
    options->setObjectName(QStringLiteral("mnuOpt"));

    QMenu* mnuAbout = bar->addMenu(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    QAction* about = mnuAbout->addAction(QStringLiteral("&The Vehicle Kestrum"));
    about->setObjectName(QStringLiteral("mnuAboutVhl"));

    // The menu has no start-up guard, unlike the toolbar.
    for (QAction* entry : {newVhl, openVhl, newDb, openDb, exit, options, about}) {
        const QString name = entry->objectName();
        connect(entry, &QAction::triggered, this, [this, name] { zMenuClick(name); });
    }
}

void frmTool::buildEditMenu(QMenuBar* bar) {
    QMenu* mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditUndo = mnuEdit->addAction(QStringLiteral("&Undo"));
    mnuEditUndo->setObjectName(QStringLiteral("mnuEditUndo"));
    mnuEditUndo->setShortcut(QKeySequence::Undo);
    mnuEditRedo = mnuEdit->addAction(QStringLiteral("&Redo"));
    mnuEditRedo->setObjectName(QStringLiteral("mnuEditRedo"));
    mnuEditRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The keys are the design window's own there; here they reach the main window only.
    for (QAction* entry : {mnuEditUndo, mnuEditRedo})
        entry->setShortcutContext(Qt::WindowShortcut);
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] { updateEditMenu(); });
    connect(mnuEditUndo, &QAction::triggered, this, [this] {
        guarded(QStringLiteral("mnuEditUndo"), [] {
            if (frmVHL* design = frmVHL::lastActive()) design->undo();
        });
    });
    connect(mnuEditRedo, &QAction::triggered, this, [this] {
        guarded(QStringLiteral("mnuEditRedo"), [] {
            if (frmVHL* design = frmVHL::lastActive()) design->redo();
        });
    });
}

void frmTool::updateEditMenu() {
    const frmVHL* design = frmVHL::lastActive();
    mnuEditUndo->setEnabled(design && design->canUndo());
    mnuEditRedo->setEnabled(design && design->canRedo());
}

void frmTool::buildToolbar(QWidget* client) {
    Toolbar1 = new QToolBar(client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setContentsMargins(0, 0, 0, 0);

    struct Button {
        const char* key;
        const char* tip;
        ToolIcons::Kind image;
        bool separatorBefore;
    };
    const Button buttons[] = {
        {"tButOpenDB", "Open Database", ToolIcons::OpenDB, false},
        {"tButNewDB", "New Database", ToolIcons::NewDB, false},
        {"tButOpenVhl", "Open Vehicle", ToolIcons::OpenVhl, true},
        {"tButNewVhl", "New Vehicle", ToolIcons::NewVhl, false},
        {"tButDelVhl", "Delete Vehicle", ToolIcons::DelVhl, false},
        {"tButOpt", "Optional Settings", ToolIcons::Options, true},
    };
    for (const Button& b : buttons) {
        if (b.separatorBefore) Toolbar1->addSeparator();
        QAction* action = Toolbar1->addAction(ToolIcons::icon(b.image), QString());
        const QString key = QLatin1String(b.key);
        action->setObjectName(key);
        action->setToolTip(QLatin1String(b.tip));
        Toolbar1->widgetForAction(action)->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { zToolbarClick(key); });
    }
    const QRect place = Twips::rect(120, 120, 2445, 390);
    Toolbar1->setGeometry(
        QRect(place.topLeft(), QSize(qMax(place.width(), Toolbar1->sizeHint().width()), place.height())));
}

int frmTool::leftTwips() const {
    return Twips::fromPixels(frameGeometry().left());
}

int frmTool::topTwips() const {
    return Twips::fromPixels(frameGeometry().top());
}

int frmTool::outerHeightTwips() const {
    return Twips::fromPixels(frameGeometry().height());
}

void frmTool::zToolbarClick(const QString& key) {
    guarded(key, [this, &key] {
        m_cascade.zSetOrigin(leftTwips(), topTwips(), outerHeightTwips());
        if (m_startingUp) return;
        runCommand(key);
    });
}

void frmTool::zMenuClick(const QString& name) {
    // The menu entries that stand for toolbar buttons share their start-up guard.
    if (name == QLatin1String("mnuFileNewVhl")) {
        zToolbarClick(QStringLiteral("tButNewVhl"));
        return;
    }
    if (name == QLatin1String("mnuFileOpenVhl")) {
        zToolbarClick(QStringLiteral("tButOpenVhl"));
        return;
    }
    guarded(name, [this, &name] { runCommand(name); });
}

void frmTool::runCommand(const QString& name) {
    if (name == QLatin1String("tButNewVhl"))
        zNewVehicle();
    else if (name == QLatin1String("mnuFileExit"))
        close();
    else if (name == QLatin1String("mnuAboutVhl"))
        showAbout();
    else
        VehicleCommands::run(name, *this);
}

frmVHL* frmTool::zNewVehicle() {
    zSetStatus(QStringLiteral("Setting up new vehicle sheet..."));
    zShowBusyPointer();

    // The window is the program's once it is shown: a failure while it is filled takes it
    // away again, so no half-made design waits hidden to be asked about at shutdown.
    auto window = std::make_unique<frmVHL>(m_app);
    const QPoint place = m_cascade.zNextStep(leftTwips(), topTwips(), outerHeightTwips());
    window->move(Twips::point(place.x(), place.y()));

    window->sheet().loadNewDesign();
    window->markSavedState();
    window->zRefresh();
    window->show();
    frmVHL* shown = window.release();

    zSetStatus(QString());
    zShowArrowPointer();
    zProcessWindowEvents();
    return shown;
}

void frmTool::showAbout() {
    frmAbout about(this);
    about.exec();
}

bool frmTool::zStartUp() {
    // A start-up that fails half way leaves nothing to work with: the program ends after the
    // report, as it does without its weapon data.
    return guarded(objectName(), [this] { return StartUp::zRun(*this); }).value_or(false);
}

void frmTool::setCaption(const QString& caption) {
    setWindowTitle(literalWindowTitle(caption));
}

void frmTool::placeMainWindow(int leftTwips, int topTwips) {
    move(Twips::point(leftTwips, topTwips));
}

void frmTool::showMainWindow() {
    show();
}

void frmTool::closeMainWindow() {
    close();
}

bool frmTool::deliverPendingInput() {
    zDeliverHeldInput();
    return isVisible();
}

void frmTool::loadCostWindow() {
    m_app.reports().costWindow();
}

void frmTool::loadStatsWindow() {
    m_app.reports().statsWindow();
}

void frmTool::closeEvent(QCloseEvent* event) {
    // The window position and the last database are stored first, as the options say: they
    // stay stored even when a design window then refuses to close.
    VehicleCommands::storeOnShutdown(*this);

    // A failure stops the shutdown like a window that refuses to close: the program runs on
    // with every window that is still open.
    const bool closed = guarded(objectName(), [this] { return closeOtherWindows(); }).value_or(false);
    if (closed)
        event->accept();
    else
        event->ignore();
}

bool frmTool::closeOtherWindows() {
    // The other windows close newest first. A design window may refuse (its unsaved design
    // could not be saved): the shutdown stops there and the program runs on.
    for (QWidget* window : LoadedWindows::newestFirst()) {
        if (window == this) continue;
        if (!window->close()) {
            if (auto* design = qobject_cast<frmVHL*>(window)) design->sheet().setWNoUnload(false);
            return false;
        }
    }
    return true;
}

void frmTool::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    guarded(objectName(), [this] { passWindowStateOn(); });
}

void frmTool::passWindowStateOn() {
    // Minimising or restoring the main window takes every other window along. Hidden windows
    // (the shared dialogs between uses) are left alone, so they never reappear minimised.
    const bool minimised = windowState().testFlag(Qt::WindowMinimized);
    for (QWidget* window : LoadedWindows::newestFirst()) {
        if (window == this || window->isHidden()) continue;
        window->setWindowState(minimised ? Qt::WindowMinimized : Qt::WindowNoState);
    }
}
