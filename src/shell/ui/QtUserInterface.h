#pragma once

#include "platform/UserInterface.h"

#include <QPointer>

#include <functional>

class QLabel;
class QWidget;
class frmAmmo;
class frmLoc;
class frmOpen;
class VehicleDb;
class VehicleList;

// The user interface made of real windows: message boxes, Qt's own file dialog, the shared
// location and amount windows, the main window's status line and the screen-wide pointer.
class QtUserInterface final : public UserInterface {
public:
    // The vehicle list window shows vehicles.
    explicit QtUserInterface(VehicleList& vehicles);
    // Over the open vehicle database: its list, and its deletion behind the selection window's
    // Delete key.
    explicit QtUserInterface(VehicleDb& vehicles);
    ~QtUserInterface() override;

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
    VehicleList& m_vehicles;
};
