/*
 * Every question and display call first goes to the real interface if passTo set one, and is then
 * neither recorded nor scripted. Otherwise the call is appended to its public list, and the answer
 * is taken from that kind's queue in the order the test enqueued it. An empty queue adds one to
 * unscripted and returns a fixed fallback, so a test can check afterwards that nothing went
 * unanswered.
 */
#include "ScriptedUi.h"

// Clears both the records and the scripted queues, so answers left over from one test cannot
// answer the next.
void ScriptedUi::startOver() {
    messages.clear();
    choices.clear();
    fileDialogs.clear();
    fileDialogKinds.clear();
    locationRequests.clear();
    amountRequests.clear();
    vehicleChoices = 0;
    statusTexts.clear();
    pointers.clear();
    unscripted = 0;
    onStatusText = nullptr;
    onMessage = nullptr;
    m_real = nullptr;
    m_answers.clear();
    m_choices.clear();
    m_files.clear();
    m_locations.clear();
    m_amounts.clear();
    m_vehicles.clear();
    m_vehicleLists.clear();
    log().zReleaseLogLock();
}

MsgAnswer ScriptedUi::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                 MsgButtons buttons) {
    if (m_real) return m_real->messageBox(text, title, icon, buttons);

    messages.append({text, title, icon, buttons});
    if (onMessage) onMessage(messages.last());
    // A box with only an Ok button takes no scripted answer and never counts as unscripted, so a
    // test scripts only boxes that ask a question.
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (m_answers.isEmpty()) {
        ++unscripted;
        // Without a script the box is answered No.
        return MsgAnswer::No;
    }
    return m_answers.dequeue();
}

int ScriptedUi::askChoice(const QString& text, const QString& title, MsgIcon icon,
                          const QStringList& buttons) {
    if (m_real) return m_real->askChoice(text, title, icon, buttons);

    choices.append({text, title, icon, buttons});
    if (m_choices.isEmpty()) {
        ++unscripted;
        return -1;
    }
    return m_choices.dequeue();
}

void ScriptedUi::showFileDialog(FileDialogKind kind, FileDialogState& state) {
    if (m_real) return m_real->showFileDialog(kind, state);

    // The state is stored before the scripted path changes it, so fileDialogs holds what the
    // dialog was shown with.
    fileDialogs.append(state);
    fileDialogKinds.append(kind);
    if (m_files.isEmpty()) {
        ++unscripted;
        return;
    }
    const QString path = m_files.dequeue();
    // An empty scripted path leaves fileName as it was.
    if (!path.isEmpty()) state.fileName = path;
}

QString ScriptedUi::askLocation(const QString& itemName, const QStringList& locations) {
    if (m_real) return m_real->askLocation(itemName, locations);

    locationRequests.append({itemName, locations});
    if (m_locations.isEmpty()) {
        ++unscripted;
        return QStringLiteral("NONE");
    }
    return m_locations.dequeue();
}

QString ScriptedUi::askAmount(const QString& caption, const QString& description,
                              const std::optional<QString>& keptValue) {
    if (m_real) return m_real->askAmount(caption, description, keptValue);

    amountRequests.append({caption, description, keptValue});
    if (m_amounts.isEmpty()) {
        ++unscripted;
        return QString();
    }
    // Surrounding spaces are dropped: " 30 " comes back as "30".
    return m_amounts.dequeue().trimmed();
}

QString ScriptedUi::chooseVehicle() {
    if (m_real) return m_real->chooseVehicle();

    // The single and the multiple selection windows share this one count.
    ++vehicleChoices;
    if (m_vehicles.isEmpty()) {
        ++unscripted;
        return QString();
    }
    return m_vehicles.dequeue();
}

QStringList ScriptedUi::chooseVehicles() {
    if (m_real) return m_real->chooseVehicles();

    ++vehicleChoices;
    if (m_vehicleLists.isEmpty()) {
        ++unscripted;
        return QStringList();
    }
    return m_vehicleLists.dequeue();
}

void ScriptedUi::setStatusText(const QString& text) {
    if (m_real) return m_real->setStatusText(text);

    statusTexts.append(text);
    if (onStatusText) onStatusText(text);
}

void ScriptedUi::setPointer(Pointer pointer) {
    if (m_real) return m_real->setPointer(pointer);
    pointers.append(pointer);
}
