/*
 * Carries out the program's user-interface requests with real Qt windows. Message and choice boxes
 * are built afresh for each call over the active window, using QuestionBox so that a dismissal
 * differs from an answer. File dialogs are Qt's own, with filters made from "description|pattern"
 * strings. The location, amount and selection windows are made on first use, join the loaded
 * windows, are held by guarded pointers and are deleted by discardWindows or the destructor. The
 * vehicle list and loaded windows come from the constructor or attach; asking for them before that
 * ends the program.
 */
#include "shell/ui/QtUserInterface.h"

#include "design/ui/frmAmmo.h"
#include "design/ui/frmLoc.h"
#include "platform/Program.h"
#include "platform/ui/LoadedWindows.h"
#include "vehicledb/ui/frmOpen.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// MsgIcon::None, and any value not listed, gives a box without an icon.
QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A pattern such as "*.vhl" as one that ignores letter case: "*.[vV][hH][lL]".
QString anyCase(const QString& pattern) {
    // Only letters with a distinct upper and lower case are bracketed; "*", "." and digits are
    // kept as they are.
    QString result;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}

// Qt lets Escape and the close button of a Yes/No box press No. Here they choose no button,
// so that a question such as "Save me?" can tell a dismissal from a No.
class QuestionBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // An Ok-only box keeps Qt's handling, where Escape presses Ok; any other box is rejected with
    // no button clicked.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel) && standardButtons() != QMessageBox::Ok) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // Going straight to QDialog skips QMessageBox's close handling, which would press a button.
    void closeEvent(QCloseEvent* event) override {
        if (standardButtons() == QMessageBox::Ok)
            QMessageBox::closeEvent(event);
        else
            QDialog::closeEvent(event);
    }
};

} // namespace

// Both pointers stay null until attach is called.
QtUserInterface::QtUserInterface() = default;

QtUserInterface::QtUserInterface(VehicleList& vehicles, LoadedWindows& loaded)
    : m_vehicles(&vehicles), m_loaded(&loaded) {}

// The deleter holds vehicles by reference, so the database must outlive the selection window that
// calls it.
void QtUserInterface::attach(VehicleDb& vehicles, LoadedWindows& loaded) {
    m_vehicles = &vehicles.list();
    m_loaded = &loaded;
    m_deleteVehicle = [&vehicles](const QString& line) { vehicles.zDeleteLine(line); };
}

VehicleList& QtUserInterface::vehicles() const {
    // qFatal ends the program; it never returns with a null list.
    if (!m_vehicles) qFatal("the user interface was not attached to a vehicle database");
    return *m_vehicles;
}

LoadedWindows& QtUserInterface::loaded() const {
    if (!m_loaded) qFatal("the user interface was not attached to the windows of its run");
    return *m_loaded;
}

QtUserInterface::~QtUserInterface() {
    // Deletes whichever shared windows still exist.
    discardWindows();
}

void QtUserInterface::discardWindows() {
    // data() is null for a window never made or already deleted, and deleting null does nothing.
    delete m_loc.data();
    delete m_ammo.data();
    delete m_open.data();
}

void QtUserInterface::setStatusLine(QLabel* label) {
    m_statusLine = label;
}

// An Ok box always answers Ok, however it was closed. A Yes/No box answers Dismissed when neither
// button was clicked, such as on Escape.
MsgAnswer QtUserInterface::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                      MsgButtons buttons) {
    QuestionBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // An empty title falls back to the program's title.
    box.setWindowTitle(title.isEmpty() ? Program::applicationTitle() : title);
    box.setIcon(boxIcon(icon));
    if (buttons == MsgButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MsgAnswer::Ok;
    }
    QAbstractButton* yes = box.addButton(QMessageBox::Yes);
    QAbstractButton* no = box.addButton(QMessageBox::No);
    // Only YesNoDefaultNo makes No the default; any other Yes/No kind makes Yes the default.
    box.setDefaultButton(buttons == MsgButtons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
    box.exec();
    if (box.clickedButton() == yes) return MsgAnswer::Yes;
    if (box.clickedButton() == no) return MsgAnswer::No;
    return MsgAnswer::Dismissed;
}

int QtUserInterface::askChoice(const QString& text, const QString& title, MsgIcon icon,
                               const QStringList& buttons) {
    QuestionBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? Program::applicationTitle() : title);
    box.setIcon(boxIcon(icon));
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added.append(box.addButton(caption, QMessageBox::ActionRole));
    // The first caption is the default button. The answer is the clicked caption's index, or -1
    // when the box was dismissed or there were no captions.
    if (!added.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(added.constFirst()));
    box.exec();
    return static_cast<int>(added.indexOf(box.clickedButton()));
}

// Splits the string into description and pattern pairs; a last part without a partner is dropped.
// For example, "Vehicles|*.vhl;*.txt" gives "Vehicles (*.[vV][hH][lL] *.[tT][xX][tT])".
QStringList QtUserInterface::nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = anyCase(p.trimmed());
        // Qt reads the patterns from the last bracket; the description keeps its own text.
        result.append(parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
    }
    return result;
}

void QtUserInterface::showFileDialog(FileDialogKind kind, FileDialogState& state) {
    QFileDialog dialog(QApplication::activeWindow(), state.title, state.initDir);
    // The non-native dialog is always used, and the bracketed patterns are hidden from the filter
    // list.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // The open dialog must accept a name that does not exist yet (New Database uses it), and
    // choosing an existing file for saving asks nothing.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    const QStringList filters = nameFilters(state.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; zero or a value past the last filter leaves Qt's default.
    if (state.filterIndex >= 1 && state.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(state.filterIndex - 1));
    if (!state.fileName.isEmpty()) dialog.selectFile(state.fileName);

    // On cancel, or with nothing chosen, state is left exactly as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    state.fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    // The chosen filter is stored back, counted from 1.
    if (index >= 0) state.filterIndex = index + 1;
}

// Made once, then reused on every later call until it is deleted.
frmLoc& QtUserInterface::locationWindow() {
    if (!m_loc) {
        m_loc = new frmLoc;
        loaded().add(m_loc);
    }
    return *m_loc;
}

frmAmmo& QtUserInterface::amountWindow() {
    if (!m_ammo) {
        m_ammo = new frmAmmo;
        loaded().add(m_ammo);
    }
    return *m_ammo;
}

// The window runs modally; its result is read after it closes.
QString QtUserInterface::askLocation(const QString& itemName, const QStringList& locations) {
    frmLoc& window = locationWindow();
    window.offerLocations(locations);
    window.setItemName(itemName);
    window.exec();
    return window.strLocation();
}

QString QtUserInterface::askAmount(const QString& caption, const QString& description,
                                   const std::optional<QString>& keptValue) {
    frmAmmo& window = amountWindow();
    window.setWindowTitle(caption);
    window.setDescription(description);
    // Without a kept value, the window shows whatever amount it already holds.
    if (keptValue) window.presetAmount(*keptValue);
    window.exec();
    return window.strAmmoAmt();
}

frmOpen& QtUserInterface::selectionWindow() {
    if (!m_open) {
        // The window is given the deleter that attach set; without attach, the deleter is empty.
        m_open = new frmOpen(vehicles(), *this);
        m_open->setDeleteLine(m_deleteVehicle);
        loaded().add(m_open);
    }
    return *m_open;
}

QString QtUserInterface::chooseVehicle() {
    return selectionWindow().zChoose();
}

QStringList QtUserInterface::chooseVehicles() {
    return selectionWindow().chooseSeveral();
}

void QtUserInterface::setStatusText(const QString& text) {
    // With no label, or once the label is gone, the text goes nowhere.
    if (m_statusLine) m_statusLine->setText(text);
}

// Either a busy pointer or the plain arrow; any value other than Busy gives the arrow.
void QtUserInterface::setPointer(Pointer pointer) {
    const QCursor cursor(pointer == Pointer::Busy ? Qt::WaitCursor : Qt::ArrowCursor);
    // Replace the pointer in force instead of stacking a new one: whichever call ran last decides.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}
