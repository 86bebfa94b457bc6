#pragma once

#include <QDialog>
#include <QString>

class QListView;
class QPushButton;
class VehicleList;

// The selection window shared by Open and Delete: the vehicle list in fixed columns, chosen by
// a double-click. It answers through strVhl (the line as it stands, "" after Cancel or its close
// box) and is hidden after each use, so the list and its place survive between showings.
class frmOpen : public QDialog {
    Q_OBJECT
public:
    explicit frmOpen(VehicleList& list, QWidget* parent = nullptr);

    const QString& strVhl() const { return m_strVhl; }

    // Shows the window modally and returns strVhl.
    QString zChoose();

public Q_SLOTS:
    void reject() override;

private:
    void choose();

    QListView* LBoxVhls;
    QPushButton* PButCancel;
    VehicleList* m_list;
    QString m_strVhl;
};
