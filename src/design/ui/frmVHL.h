#pragma once

#include "design/DesignSheet.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>

class ListRowModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeView;
class SpinArrows;

// The design window: a thin view over one design sheet. Every user action is passed to the
// sheet's handler of the same name; afterwards the window shows the sheet again in full.
//
// Object names are the control names of the design sheet. Spin controls are SpinArrows named
// scrlTons, scrlSpeed, ... whose buttons are scrlTonsUp / scrlTonsDown and so on. The control
// arrays of the VTOL diagram are numbered labels: LArmVTOL0 to LArmVTOL4, LIntVTOL0 to LIntVTOL3.
class frmVHL : public QWidget {
    Q_OBJECT
public:
    explicit frmVHL(QWidget* parent = nullptr);
    ~frmVHL() override;

    DesignSheet& sheet() { return m_sheet; }

    // Shows the sheet: every label, selector, list and visibility.
    void zRefresh();

    // The labels that show sheet values, by control name (the benchmark writes into them).
    QList<QLabel*> valueLabels() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a user action on the sheet under the guard, labelled with the control's name, then
    // shows the sheet again.
    void act(const char* control, const std::function<void()>& action);

    QWidget* buildDesignTab();
    QWidget* buildEquipmentTab();
    QWidget* buildGeneralPanel();
    QWidget* buildSpeedPanel();
    QWidget* buildArmourPanel();
    QWidget* buildTonnagePanel();
    QWidget* buildGroundDiagram();
    QWidget* buildVtolDiagram();
    using Readout = const NumValue& (DesignSheet::*)() const;
    QLabel* valueLabel(const char* name, Readout readout);
    SpinArrows* spin(const char* name, void (DesignSheet::*step)(DesignSheet::Spin));
    QComboBox* selector(const char* name, void (DesignSheet::*handler)(int));
    QTreeView* equipmentList(const char* name, ListRowModel* model);

    static void showSelector(QComboBox* combo, const Selector& selector);
    static void showRows(QTreeView* list, ListRowModel* model, const QList<ListRow>& rows, int selectedIndex);

    DesignSheet m_sheet;

    struct BoundLabel {
        QLabel* label;
        Readout readout;
    };
    QList<BoundLabel> m_bound;
    std::array<QLabel*, DesignSheet::kVtolArmourLabels> LArmVTOL{};
    std::array<QLabel*, DesignSheet::kVtolInternalLabels> LIntVTOL{};

    QTabWidget* tabVhl = nullptr;
    QLineEdit* TName = nullptr;
    QComboBox* CmboBase = nullptr;
    QComboBox* CmboLevel = nullptr;
    QComboBox* CmboType = nullptr;
    QComboBox* CmboEng = nullptr;
    QComboBox* CmboArm = nullptr;
    QCheckBox* CBoxTurret = nullptr;
    QWidget* pnlGround = nullptr;
    QWidget* pnlVTOL = nullptr;
    QPushButton* PButAddATon = nullptr;
    QPushButton* PButCost = nullptr;
    QPushButton* PButStats = nullptr;
    QPushButton* PButReset = nullptr;
    QPushButton* PButPrint = nullptr;
    QPushButton* PButSave = nullptr;
    QTreeView* lvSelected = nullptr;
    QTreeView* lvAvail = nullptr;
    ListRowModel* m_selectedModel = nullptr;
    ListRowModel* m_availModel = nullptr;
    bool m_refreshing = false;
};
