#include "ScriptedUi.h"

#include "platform/Program.h"

ScriptedUi::ScriptedUi() {
    Program::setUserInterface(this);
}

ScriptedUi::~ScriptedUi() {
    // A newer one may have taken over already (a test that replaces its interface makes the
    // new one before the old one goes): it stays in place.
    if (&Program::ui() == this) Program::setUserInterface(nullptr);
}

MsgAnswer ScriptedUi::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                 MsgButtons buttons) {
    messages.append({text, title, icon, buttons});
    if (onMessage) onMessage(messages.last());
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (m_answers.isEmpty()) {
        ++unscripted;
        return MsgAnswer::No;
    }
    return m_answers.dequeue();
}

int ScriptedUi::askChoice(const QString& text, const QString& title, MsgIcon icon,
                          const QStringList& buttons) {
    choices.append({text, title, icon, buttons});
    if (m_choices.isEmpty()) {
        ++unscripted;
        return -1;
    }
    return m_choices.dequeue();
}

void ScriptedUi::showFileDialog(FileDialogKind kind, FileDialogState& state) {
    fileDialogs.append(state);
    fileDialogKinds.append(kind);
    if (m_files.isEmpty()) {
        ++unscripted;
        return;
    }
    const QString path = m_files.dequeue();
    if (!path.isEmpty()) state.fileName = path;
}

QString ScriptedUi::askLocation(const QString& itemName, const QStringList& locations) {
    locationRequests.append({itemName, locations});
    if (m_locations.isEmpty()) {
        ++unscripted;
        return QStringLiteral("NONE");
    }
    return m_locations.dequeue();
}

QString ScriptedUi::askAmount(const QString& caption, const QString& description,
                              const std::optional<QString>& keptValue) {
    amountRequests.append({caption, description, keptValue});
    if (m_amounts.isEmpty()) {
        ++unscripted;
        return QString();
    }
    return m_amounts.dequeue().trimmed();
}

QString ScriptedUi::chooseVehicle() {
    ++vehicleChoices;
    if (m_vehicles.isEmpty()) {
        ++unscripted;
        return QString();
    }
    return m_vehicles.dequeue();
}

QStringList ScriptedUi::chooseVehicles() {
    ++vehicleChoices;
    if (m_vehicleLists.isEmpty()) {
        ++unscripted;
        return QStringList();
    }
    return m_vehicleLists.dequeue();
}

void ScriptedUi::setStatusText(const QString& text) {
    statusTexts.append(text);
    if (onStatusText) onStatusText(text);
}
