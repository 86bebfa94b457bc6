#pragma once

#include "shell/Settings.h"

#include <array>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class UserInterface;

// The options window: the two sort keys of the vehicle list with their directions, whether the
// last database is opened at start and whether window positions are kept. Loaded at its first
// showing and afterwards only hidden, so its controls keep their state (cancelled changes
// included) until it is closed by its close box or at shutdown.
//
// Control arrays are numbered object names: ComboSortV0, ComboSortV1, RButSort0 to RButSort3.
class frmSett : public QDialog {
    Q_OBJECT
public:
    // mainWindow: the main window's place in twips, from which the window opens the first time.
    // The options read and written are those of settings.
    frmSett(Settings& settings, UserInterface& ui, const Settings::Position& mainWindow,
            QWidget* parent = nullptr);

    Settings::Options options() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void zSetUpCombos();
    void zReadINI(const Settings::Position& mainWindow);
    void showOptions(const Settings::Options& options);
    void PButOk_Click();

    std::array<QComboBox*, 2> ComboSortV{};
    std::array<QRadioButton*, 4> RButSort{};
    QCheckBox* CBoxOpenLast = nullptr;
    QCheckBox* CBoxSaveWindows = nullptr;
    Settings& m_settings;
    UserInterface& m_ui;
};
