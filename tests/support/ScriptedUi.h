#pragma once

#include "platform/UserInterface.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

// A user interface for tests: questions are answered from a script, everything shown is recorded.
// An unscripted question fails the test instead of waiting on a window. A test hands it to what it
// makes (the application object, a design, a vehicle database); nothing finds it any other way.
class ScriptedUi : public UserInterface {
public:
    struct Message {
        QString text;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
    };

    ScriptedUi() = default;

    // As it was made, for the next test of a fixture whose objects keep this interface: nothing
    // scripted, nothing recorded, nothing passed on, the log's lock given up.
    void startOver();

    // From now on everything goes to real (a test of the real windows) and nothing is scripted
    // or recorded, until passTo(nullptr). The log stays this one's.
    void passTo(UserInterface* real) { m_real = real; }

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
    void setPointer(Pointer pointer) override;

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
    UserInterface* m_real = nullptr;
    QQueue<MsgAnswer> m_answers;
    QQueue<int> m_choices;
    QQueue<QString> m_files;
    QQueue<QString> m_locations;
    QQueue<QString> m_amounts;
    QQueue<QString> m_vehicles;
    QQueue<QStringList> m_vehicleLists;
};
