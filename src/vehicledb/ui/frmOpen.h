#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class UserInterface;

class FilterBox;
class QPushButton;
class QTreeView;
class VehicleFilterModel;
class VehicleList;

// The selection window shared by Open and Delete: the vehicle list under column headers, chosen
// by a double-click or Enter. It answers through strVhl (the line as it stands, "" after Cancel
// or its close box) and is hidden after each use, so the list and its place survive between
// showings. The filter box TxtFilter narrows the list to the names that hold its text, a click
// on a header sorts the window (never the list), typing in the list goes to the name that starts
// so, and Delete asks to delete the current design there and then, the window staying open.
// Exporting shows the same window for several lines at once (chooseSeveral): Shift and Ctrl
// widen the selection and OK takes it; Open and Delete never see that mode.
class frmOpen : public QDialog {
    Q_OBJECT
public:
    // A failure of the Delete key is reported through ui.
    frmOpen(VehicleList& list, UserInterface& ui, QWidget* parent = nullptr);

    const QString& strVhl() const { return m_strVhl; }

    // Shows the window modally and returns strVhl.
    QString zChoose();
    // Shows the window modally for several lines and returns the chosen ones in the order of the
    // list, none after Cancel or the close box.
    QStringList chooseSeveral();

    // What the Delete key does with the current line, which is the list's chosen row meanwhile:
    // the program's own deletion, with its question. Without it the key does nothing.
    void setDeleteLine(std::function<void(const QString& line)> deleteLine) {
        m_deleteLine = std::move(deleteLine);
    }

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    void chooseSelected();
    void deleteCurrent();
    void showAnew();
    void setSeveral(bool several);
    void filterNames(const QString& text);
    // The list's row of the line the window shows as current, -1 for none.
    int currentRow() const;

    FilterBox* TxtFilter;
    QTreeView* LBoxVhls;
    QPushButton* PButOK;
    QPushButton* PButCancel;
    VehicleList* m_list;
    UserInterface& m_ui;
    VehicleFilterModel* m_shown;
    std::function<void(const QString&)> m_deleteLine;
    QString m_strVhl;
    QStringList m_chosen;
    bool m_several = false;
};
