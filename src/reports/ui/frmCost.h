#pragma once

#include "reports/CostSheet.h"

#include <QDialog>
#include <QList>

#include <array>

class Printer;
class UserInterface;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// The cost window shared by all design windows: shows a construction bill, prints it, and is
// hidden by "&Done", keeping the bill until the next one.
//
// Object names are the control names with the index appended: LCostStd0 .. LCostStd7,
// LCostStdDesc0 .. LCostStdDesc13, LCostWeapLabel0 .., LCostWeapCost0 .., LCostStdLabel9 ..
// LCostStdLabel14, LCostWeapDesc0 and LCostWeapDesc1. The item lines sit in a scrolling panel
// (pnlWeapLines) with room for twenty; a design with more lines gets more and scrolls.
class frmCost : public QDialog {
    Q_OBJECT
public:
    // "&Print" prints through printer.
    // Prints through printer; failures are reported through ui.
    frmCost(Printer& printer, UserInterface& ui, QWidget* parent = nullptr);

    // Shows the bill in every label and as the caption.
    void showBill(const CostSheet& bill);
    const CostSheet& bill() const { return m_bill; }

    // "&Print": the bill shown, through the printer dialog.
    void PButPrint_Click();

private:
    QLabel* label(const QString& name, const QString& text, int left, int top, int width,
                  Qt::Alignment alignment = Qt::AlignLeft, QWidget* parent = nullptr);
    void rule(int left, int top, int width, int height);
    void ensureLines(int count);

    Printer& m_printer;
    UserInterface& m_ui;
    CostSheet m_bill;
    std::array<QLabel*, CostSheet::kStandardParts> LCostStd{};
    std::array<QLabel*, CostSheet::kStandardParts> m_partNames{};
    QLabel* LCostStdSub1 = nullptr;
    QLabel* LCostStdSub2 = nullptr;
    QLabel* LCostMultiDesc = nullptr;
    QLabel* LCostMulti = nullptr;
    QLabel* LCostStdSubtotal = nullptr;
    QLabel* LCostWeapSubtotal = nullptr;
    QLabel* LCostTotal = nullptr;
    QScrollArea* pnlWeapLines = nullptr;
    QWidget* m_lineBox = nullptr;
    QList<QLabel*> LCostWeapLabel;
    QList<QLabel*> LCostWeapCost;
    QPushButton* PButPrint = nullptr;
    QPushButton* PButDone = nullptr;
};
