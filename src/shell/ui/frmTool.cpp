#include "shell/ui/frmTool.h"

#include "design/ui/frmVHL.h"
#include "platform/Guarded.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/ui/LoadedWindows.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"
#include "platform/UserInterface.h"
#include "shell/RecentDatabases.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmRecover.h"
#include "shell/ui/frmSett.h"
#include "shell/ui/ProgramIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWindow>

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
    QApplication::setWindowIcon(ProgramIcon::icon());
    setWindowTitle(Program::applicationTitle());

    m_commands = new Commands(*this);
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

    adjustSize();
    setFixedSize(sizeHint());
    m_app.attachMainWindow(this);
    // A design window becomes the one the Edit menu acts on when the user activates it.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (auto* design = qobject_cast<frmVHL*>(QApplication::activeWindow())) m_lastDesign = design;
    });
}

frmTool::~frmTool() {
    m_app.attachMainWindow(nullptr);
    delete m_options.data();
}

void frmTool::showOptions() {
    if (!m_options) {
        m_options = new frmSett(m_app.settings(), m_app.ui(), {topTwips(), leftTwips()});
        m_app.loadedWindows().add(m_options);
    }
    m_options->exec();
}

void frmTool::buildMenu() {
    auto* bar = new QMenuBar(this);
    setMenuBar(bar);
    const auto add = [this](QMenu* menu, std::initializer_list<Command> commands) {
        for (Command command : commands)
            menu->addAction(m_commands->action(command));
    };

    QMenu* mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    add(mnuFile, {Command::NewVhl, Command::OpenVhl});
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep0"));
    add(mnuFile, {Command::NewDB, Command::OpenDB});
    m_recentSeparator = mnuFile->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("mnuFileSep2"));
    for (Command command : Commands::recent())
        add(mnuFile, {command});
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSepDesigns"));
    add(mnuFile, {Command::ExportDesigns, Command::ImportDesigns, Command::CompareDesigns});
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep1"));
    add(mnuFile, {Command::Exit});
    // Another copy of the program may have opened a database meanwhile: the list is read
    // from the store each time the menu opens.
    connect(mnuFile, &QMenu::aboutToShow, this, &frmTool::refreshRecentMenu);
    refreshRecentMenu();

    QMenu* mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    add(mnuEdit, {Command::Undo, Command::Redo});
    connect(mnuEdit, &QMenu::aboutToShow, m_commands, &Commands::updateEnabled);

    bar->addAction(m_commands->action(Command::Options));

    QMenu* mnuAbout = bar->addMenu(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    add(mnuAbout, {Command::About});
}

void frmTool::refreshRecentMenu() {
    m_recentSeparator->setVisible(m_commands->updateRecent(RecentDatabases::list(m_app.settingsStore())));
}

void frmTool::buildToolbar(QWidget* client) {
    Toolbar1 = new QToolBar(client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setContentsMargins(0, 0, 0, 0);
    m_commands->fillToolbar(*Toolbar1);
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

void frmTool::zToolbarClick(Command command) {
    guarded(m_app.ui(), Commands::toolbarKey(command), [this, command] {
        m_cascade.zSetOrigin(leftTwips(), topTwips(), outerHeightTwips());
        if (m_startingUp) return;
        runCommand(command);
    });
}

void frmTool::zMenuClick(Command command) {
    if (Commands::menuWaitsForStartUp(command)) {
        zToolbarClick(command);
        return;
    }
    guarded(m_app.ui(), Commands::menuName(command), [this, command] { runCommand(command); });
}

void frmTool::runCommand(Command command) {
    m_commands->run(command);
}

frmVHL* frmTool::zNewVehicle() {
    const BusyScope busy(m_app.ui(), QStringLiteral("Setting up new vehicle sheet..."));

    // The window is the program's once it is shown: a failure while it is filled takes it
    // away again, so no half-made design waits hidden to be asked about at shutdown.
    auto window = std::make_unique<frmVHL>(m_app);
    m_app.loadedWindows().add(window.get());
    const QPoint place = m_cascade.zNextStep(leftTwips(), topTwips(), outerHeightTwips());
    window->place(Twips::point(place.x(), place.y()), this);

    window->sheet().loadNewDesign();
    window->markSavedState();
    window->zRefresh();
    window->show();
    return window.release();
}

void frmTool::showAbout() {
    frmAbout about(this);
    about.exec();
}

bool frmTool::zStartUp(const QString& givenFile) {
    // A start-up that fails half way leaves nothing to work with: the program ends after the
    // report, as it does without its weapon data.
    return guarded(m_app.ui(), objectName(),
                   [this, &givenFile] {
                       return StartUp::zRun(*this, m_app.weapons(), m_app.settings(), m_app.vehicles(),
                                            givenFile);
                   })
        .value_or(false);
}

void frmTool::zOpenRecent(int index) {
    const QStringList paths = RecentDatabases::list(m_app.settingsStore());
    if (index < 0 || index >= paths.size()) return;
    const QString& path = paths.at(index);
    if (!QFileInfo::exists(path)) {
        RecentDatabases::remove(m_app.settingsStore(), path);
        refreshRecentMenu();
        m_app.ui().messageBox(path + QStringLiteral("\n\n") +
                                  QStringLiteral("can no longer be found, so it was taken off the list of "
                                                 "recent databases."),
                              QStringLiteral("Open Recent Database"), MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    StartUp::zOpenNamedDatabase(m_app.vehicles(), path);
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

void frmTool::offerRecoveredDesigns() {
    // A failure here is reported and the program starts all the same: the files stay for the
    // next start.
    guarded(m_app.ui(), QStringLiteral("frmRecover"), [this] { frmRecover::offer(*this); });
}

void frmTool::closeEvent(QCloseEvent* event) {
    // The window position and the last database are stored first, as the options say: they
    // stay stored even when a design window then refuses to close.
    try {
        m_app.settings().zStoreOnShutdown({topTwips(), leftTwips()});
    } catch (...) {
        // A store that cannot be written loses the positions, not the shutdown.
    }

    // A failure stops the shutdown like a window that refuses to close: the program runs on
    // with every window that is still open.
    const bool closed =
        guarded(m_app.ui(), objectName(), [this] { return closeOtherWindows(); }).value_or(false);
    if (closed)
        event->accept();
    else
        event->ignore();
}

bool frmTool::closeOtherWindows() {
    // The other windows close newest first. A design window may refuse (its unsaved design
    // could not be saved): the shutdown stops there and the program runs on.
    for (QWidget* window : m_app.loadedWindows().newestFirst()) {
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
    guarded(m_app.ui(), objectName(), [this] { passWindowStateOn(); });
}

void frmTool::passWindowStateOn() {
    // Minimising or restoring the main window takes every other window along. Hidden windows
    // (the shared dialogs between uses) are left alone, so they never reappear minimised.
    const bool minimised = windowState().testFlag(Qt::WindowMinimized);
    for (QWidget* window : m_app.loadedWindows().newestFirst()) {
        if (window == this || window->isHidden()) continue;
        window->setWindowState(minimised ? Qt::WindowMinimized : Qt::WindowNoState);
    }
}

frmVHL* frmTool::lastDesign() const {
    return m_lastDesign.data();
}
