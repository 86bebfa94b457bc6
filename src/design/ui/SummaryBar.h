#pragma once

#include <QFrame>

class DesignSheet;
class QLabel;

// The strip at the foot of a design window that keeps the design's budget in sight on both tabs
// (DesignSummary): free tons, items, speeds, armour points and the verdict of the save's checks,
// each in red and bold while it is beyond its limit. Its labels are LSumFreeTons, LSumItems,
// LSumSpeed, LSumArmor and LSumRules.
class SummaryBar : public QFrame {
    Q_OBJECT
public:
    // The bar of the window that shows sheet.
    explicit SummaryBar(const DesignSheet& sheet, QWidget* parent = nullptr);

    // Shows the sheet as it stands. A hidden bar does no work: it catches up once shown.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const DesignSheet& m_sheet;
    QLabel* m_freeTons;
    QLabel* m_items;
    QLabel* m_speed;
    QLabel* m_armour;
    QLabel* m_rules;
};
