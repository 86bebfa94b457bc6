#pragma once

#include "design/DesignFigures.h"
#include "design/DesignHistory.h"
#include "design/DesignSheet.h"
#include "platform/Guarded.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>

class ItemFilterBar;
struct ItemFilter;
class ItemFilterModel;
class ListRowModel;
class QAbstractItemModel;
class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeView;
class SpinArrows;
class SummaryBar;
class UnsavedCopy;

// The design window: a thin view over one design sheet. Every user action is passed to the
// sheet's handler of the same name; afterwards the window shows the sheet again in full.
//
// Object names are the control names of the design sheet. Spin controls are SpinArrows named
// scrlTons, scrlSpeed, ... whose buttons are scrlTonsUp / scrlTonsDown and so on. The control
// arrays of the VTOL diagram are numbered labels: LArmVTOL0 to LArmVTOL4, LIntVTOL0 to LIntVTOL3.
class frmVHL : public QWidget {
    Q_OBJECT
public:
    // The window's design saves and shows its reports through services.
    explicit frmVHL(DesignServices& services, QWidget* parent = nullptr);
    ~frmVHL() override;

    DesignSheet& sheet() { return m_sheet; }

    // Shows the sheet: every label, selector, list and visibility.
    void zRefresh();

    // The labels that show sheet values, by control name (the benchmark writes into them).
    QList<QLabel*> valueLabels() const;

    // ---- Undo ----------------------------------------------------------------------------------
    // Every user action that changes the design is one step (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y).
    // Undo and redo run under the guard and show the sheet again; false when there was no step.
    bool undo();
    bool redo();
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // The texts of the Undo and Redo commands, naming the step they take: "&Undo Add Medium
    // Laser", "&Redo Tonnage"; "&Undo" alone when there is no step or it has no name.
    QString undoText() const;
    QString redoText() const;
    // The design as it stands is the saved one (made new, retrieved or saved): undoing back to
    // it marks the design saved again. Whoever sets wSaved true from outside calls this.
    void markSavedState();

    // The copy of the unsaved design kept against a crash.
    UnsavedCopy& unsavedCopy() { return *m_unsavedCopy; }

    // ---- Window size --------------------------------------------------------------------------
    // The size, whether the window was maximised, and the list column widths as stored in the
    // settings ("1200,800"; "1"; the widths of the carried list, then of the available list), when
    // the options say window positions are kept. A text that is not a size or column list within
    // reach is passed over whole.
    void restoreLayout();
    void saveLayout() const;
    // Puts the window's top left corner at topLeft, inside the free area of the screen of owner
    // (the main window; without one, the screen at topLeft): shrunk to that area where it is
    // larger, moved in where it would stick out.
    void place(const QPoint& topLeft, const QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every entry of the window runs under the guard, which reports through the user interface
    // of the window's design.
    template <typename Body> auto guarded(const QString& label, Body&& body) {
        return ::guarded(m_sheet.ui(), label, std::forward<Body>(body));
    }
    // Runs a user action on the sheet under the guard, labelled with the control's name, then
    // shows the sheet again. An action that changed the design is one undo step, named after
    // the control, or after step where a control has more than one action (StepNames).
    void act(const char* control, const std::function<void()>& action,
             DesignHistory::Join join = DesignHistory::Join::Separate, const char* step = nullptr);
    // A read-out with arrows also takes a typed number, which its arrows step to as one action.
    void addTypedEntries();
    // After an action: a design that counts as saved now is the saved state undo returns to.
    void noteSavedState();

    QWidget* buildDesignTab();
    // "C&ompare...": the design as it stands beside designs chosen from the vehicle list.
    QPushButton* compareButton(QWidget* tab);
    QWidget* buildEquipmentTab();
    QWidget* buildGeneralPanel();
    QWidget* buildSpeedPanel();
    QWidget* buildArmourPanel();
    QWidget* buildTonnagePanel();
    QWidget* buildGroundDiagram();
    QWidget* buildVtolDiagram();
    // The rows of one panel, in the order of the table of figures.
    void addFigureRows(QGridLayout* grid, DesignFigure::Place place);
    QLabel* valueLabel(const DesignFigure& figure);
    // The read-out of a control, with its arrows where it has them.
    QLabel* figureLabel(const char* control);
    SpinArrows* figureArrows(const char* control);
    SpinArrows* spin(const char* name, void (DesignSheet::*step)(DesignSheet::Spin));
    QComboBox* selector(const DesignFigure& figure);
    void buildShortcuts();
    // "&Reset", "&Save" and "&Print Preview", by button, key or mnemonic alike.
    void resetDesign();
    void saveDesign();
    void previewDesign();
    void setTabOrder();
    // Which of the window's commands work yet: the one place to switch a command on once its
    // feature (saving, the reports, the record sheet preview) is part of the program.
    void enableBuiltCommands();
    void showFreeTons();
    // The summary bar and the title's unsaved marker.
    void showSummary();
    static QWidget* scrolled(QWidget* page, const char* name);
    void showSort(QTreeView* list, int column, ListOrder::Direction direction);
    QString columnWidths() const;
    bool applyColumnWidths(const QString& text);
    QTreeView* equipmentList(const char* name, QAbstractItemModel* model);
    // The widths that show each column of a list whole: its caption and its usual cells.
    static QList<int> wholeColumnWidths(const QTreeView* list);
    static int heightForRows(const QTreeView* list, int rows);
    // "Equipment available:" with the filter of the available list beside it.
    QWidget* buildAvailableCaption(QWidget* tab);
    // Shows the available list through the filter.
    void filterAvailable(const ItemFilter& filter);
    void forgetHiddenChoice();
    // Ctrl+F: to the filter of the available list.
    void findItem();

    static void showSelector(QComboBox* combo, const Selector& selector);
    static void showRows(QTreeView* list, ListRowModel* model, const QList<ListRow>& rows, int selectedIndex);

    DesignSheet m_sheet;

    // The controls that show a figure, each with its row of the table.
    template <typename Widget> struct Bound {
        Widget* widget;
        const DesignFigure* figure;
    };
    QList<Bound<QLabel>> m_bound;
    QList<Bound<QComboBox>> m_selectors;

    QTabWidget* tabVhl = nullptr;
    QLineEdit* TName = nullptr;
    QCheckBox* CBoxTurret = nullptr;
    QWidget* pnlGround = nullptr;
    QWidget* pnlVTOL = nullptr;
    QPushButton* PButAddATon = nullptr;
    QPushButton* PButCost = nullptr;
    QPushButton* PButStats = nullptr;
    QPushButton* PButReset = nullptr;
    QPushButton* PButPrint = nullptr;
    QPushButton* PButSave = nullptr;
    QPushButton* PButAdd = nullptr;
    QPushButton* PButDelete = nullptr;
    QPushButton* PButAddAmmo = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_closeAction = nullptr;
    struct HiddenButtonKey {
        QPushButton* button;
        QAction* key;
    };
    QList<HiddenButtonKey> m_hiddenButtonKeys;
    QList<QWidget*> m_tabOrder;
    QTreeView* lvSelected = nullptr;
    QTreeView* lvAvail = nullptr;
    ListRowModel* m_selectedModel = nullptr;
    ListRowModel* m_availModel = nullptr;
    ItemFilterModel* m_availShown = nullptr;
    ItemFilterBar* m_availFilter = nullptr;
    bool m_refreshing = false;
    SummaryBar* m_summary = nullptr;
    DesignHistory m_history;
    UnsavedCopy* m_unsavedCopy = nullptr;
};
