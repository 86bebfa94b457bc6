#pragma once

#include "reports/PrintPage.h"
#include "reports/RecordSheet.h"

#include <QDialog>

class DesignSheet;
class Printer;
class UserInterface;
class QPushButton;
class QScrollArea;

// What frmPrev and frmPVTOL share: a fixed window titled "Print Preview" that draws its record
// sheet with the same painting function as the printer, over the sheet's white page, with
// "&Cancel" and "&Print" placed on the sheet as designed. A window is made for one preview and
// discarded after it.
class RecordSheetPreview : public QDialog {
    Q_OBJECT
public:
    // Builds the record sheet of the design and, unless validation refused it, shows it modally
    // over the active window. The design window's "&Print Preview" comes here.
    // "&Print" prints through printer.
    static void zShowPreview(DesignSheet& design, Printer& printer);

    const RecordSheet& sheet() const { return m_sheet; }

protected:
    // Failures and printing problems are reported through ui.
    RecordSheetPreview(RecordSheet sheet, Printer& printer, UserInterface& ui, QWidget* parent);
    // A push button on the sheet at a twips position.
    QPushButton* addButton(const char* name, const QString& text, int left, int top);
    void placeButtons(int cancelLeft, int cancelTop, int printLeft, int printTop);

private:
    // Prints the sheet and, once printed, discards the window; on a failure or a cancelled
    // printer dialog the window stays, with its buttons back.
    void PButPrint_Click();

    RecordSheet m_sheet;
    Printer& m_printer;
    UserInterface& m_ui;
    PrintPage m_page;
    QWidget* m_canvas = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* PButCancel = nullptr;
    QPushButton* PButPrint = nullptr;
};
