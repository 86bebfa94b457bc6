#pragma once

#include <QDialog>
#include <QString>

class QListView;
class QPushButton;
class VehicleList;

// The selection window shared by Open and Delete: the vehicle list in fixed columns, chosen by
// a double-click. It answers through strVhl (the line as it stands, "" after Cancel or its close
// box) and is hidden after each use, so the list and its place survive between showings.
// Exporting shows the same window for several lines at once (chooseSeveral): Shift and Ctrl
// widen the selection and OK takes it; Open and Delete never see that mode.
class frmOpen : public QDialog {
    Q_OBJECT
public:
    explicit frmOpen(VehicleList& list, QWidget* parent = nullptr);

    const QString& strVhl() const { return m_strVhl; }

    // Shows the window modally and returns strVhl.
    QString zChoose();
    // Shows the window modally for several lines and returns the chosen ones in the order of the
    // list, none after Cancel or the close box.
    QStringList chooseSeveral();

public Q_SLOTS:
    void reject() override;

private:
    void choose();
    void chooseSelected();
    void setSeveral(bool several);

    QListView* LBoxVhls;
    QPushButton* PButOK;
    QPushButton* PButCancel;
    VehicleList* m_list;
    QString m_strVhl;
    QStringList m_chosen;
    bool m_several = false;
};
