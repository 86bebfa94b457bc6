#pragma once

#include "platform/UserInterface.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

// A user interface for tests: questions are answered from a script, everything shown is recorded.
// An unscripted question fails the test instead of waiting on a window.
class ScriptedUi : public UserInterface {
public:
    struct Message {
        QString text;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
    };

    ScriptedUi();
    ~ScriptedUi() override;
    // Each one registers itself as the program's interface and unregisters when it goes: a copy
    // or a move would leave the program talking to the wrong one, or to none.
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;
    ScriptedUi(ScriptedUi&&) = delete;
    ScriptedUi& operator=(ScriptedUi&&) = delete;

    // Answers for the next message boxes with Yes/No buttons, in order; Dismissed stands for
    // Escape or the close button of the box.
    void answer(MsgAnswer a) { m_answers.enqueue(a); }
    // Buttons pressed in the next boxes with buttons of their own (askChoice), by index; -1
    // dismisses the box.
    void choose(int button) { m_choices.enqueue(button); }
    // Results of the next file dialogs: a path accepts it, an empty text cancels.
    void chooseFile(const QString& path) { m_files.enqueue(path); }

    // Answers of the next location and amount windows, in order.
    void chooseLocation(const QString& location) { m_locations.enqueue(location); }
    void typeAmount(const QString& amount) { m_amounts.enqueue(amount); }
    // Lines chosen in the next selection windows; an empty text cancels.
    void chooseVehicleLine(const QString& line) { m_vehicles.enqueue(line); }
    // Lines chosen together in the next selection windows that take several; none cancels.
    void chooseVehicleLines(const QStringList& lines) { m_vehicleLists.enqueue(lines); }

    MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override;
    int askChoice(const QString& text, const QString& title, MsgIcon icon,
                  const QStringList& buttons) override;
    void showFileDialog(FileDialogKind kind, FileDialogState& state) override;
    QString askLocation(const QString& itemName, const QStringList& locations) override;
    QString askAmount(const QString& caption, const QString& description,
                      const std::optional<QString>& keptValue) override;
    QString chooseVehicle() override;
    QStringList chooseVehicles() override;
    void setStatusText(const QString& text) override;
    void setPointer(Pointer pointer) override { pointers.append(pointer); }

    QList<Message> messages;
    struct Choice {
        QString text;
        QString title;
        MsgIcon icon;
        QStringList buttons;
    };
    QList<Choice> choices;              // the boxes with buttons of their own, as asked
    QList<FileDialogState> fileDialogs; // the state each dialog was shown with
    QList<FileDialogKind> fileDialogKinds;
    struct LocationRequest {
        QString itemName;
        QStringList locations;
    };
    struct AmountRequest {
        QString caption;
        QString description;
        std::optional<QString> keptValue;
    };
    QList<LocationRequest> locationRequests;
    QList<AmountRequest> amountRequests;
    int vehicleChoices = 0; // times the selection window was shown
    QStringList statusTexts;
    QList<Pointer> pointers;
    int unscripted = 0; // questions asked with no answer left in the script
    // Runs on every status text after it is recorded: a test makes a step fail by throwing
    // here, or does something while a step shows.
    std::function<void(const QString&)> onStatusText;
    // Runs on every message box after it is recorded, before it is answered: a test makes the
    // step that asks fail by throwing here.
    std::function<void(const Message&)> onMessage;

private:
    QQueue<MsgAnswer> m_answers;
    QQueue<int> m_choices;
    QQueue<QString> m_files;
    QQueue<QString> m_locations;
    QQueue<QString> m_amounts;
    QQueue<QString> m_vehicles;
    QQueue<QStringList> m_vehicleLists;
};
