#pragma once

#include "platform/UserInterface.h"

#include <QPointer>

#include <functional>

class QLabel;
class QWidget;
class LoadedWindows;
class frmAmmo;
class frmLoc;
class frmOpen;
class VehicleDb;
class VehicleList;

// The user interface made of real windows: message boxes, Qt's own file dialog, the shared
// location and amount windows, the main window's status line and the screen-wide pointer.
class QtUserInterface final : public UserInterface {
public:
    // The windowed run makes its interface before the application object that is handed it,
    // and attaches it to the application's database and windows at once; a window shown
    // before that is a programming error that ends the program.
    QtUserInterface();
    // The vehicle list window shows vehicles; the shared windows join loaded.
    QtUserInterface(VehicleList& vehicles, LoadedWindows& loaded);
    // Over the open vehicle database: its list, and its deletion behind the selection window's
    // Delete key; the shared windows join loaded.
    void attach(VehicleDb& vehicles, LoadedWindows& loaded);
    ~QtUserInterface() override;

    // Deletes the shared windows, which show the vehicle list of the run: before the run's
    // application object goes.
    void discardWindows();

    // The label that shows the status line (the main window's DiagInfo).
    void setStatusLine(QLabel* label);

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

    // The shared windows, loaded on first use and hidden after each use.
    frmLoc& locationWindow();
    frmAmmo& amountWindow();
    frmOpen& selectionWindow();

    // "desc|pattern|desc|pattern" as Qt name filters; letters of a pattern match either case.
    static QStringList nameFilters(const QString& filter);

private:
    QPointer<QLabel> m_statusLine;
    QPointer<frmLoc> m_loc;
    QPointer<frmAmmo> m_ammo;
    QPointer<frmOpen> m_open;
    // What the selection window's Delete key does with its current line; nothing without it.
    std::function<void(const QString&)> m_deleteVehicle;
    VehicleList& vehicles() const;
    LoadedWindows& loaded() const;

    VehicleList* m_vehicles = nullptr;
    LoadedWindows* m_loaded = nullptr;
};
