#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// The location window shared by all design windows: asks where an item is mounted and answers
// through strLocation, "NONE" when the user chose nothing (Cancel or the window's close box).
// It is hidden after use and keeps its list, so the entry chosen last is offered first again.
class frmLoc : public QDialog {
    Q_OBJECT
public:
    explicit frmLoc(QWidget* parent = nullptr);

    // Rebuilds the list: the four sides, and "Turret" when index is above 0; the first entry
    // is selected.
    void zFillCombo(int index);

    // Offers exactly these locations; the list is rebuilt only when it differs from the one
    // shown, so that the last choice stays selected between adds.
    void offerLocations(const QStringList& locations);

    void setItemName(const QString& name);
    QString strLocation() const { return m_strLocation; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList(const QStringList& locations);

    QLabel* LName;
    QComboBox* CmboLoc;
    QPushButton* PButOK;
    QPushButton* PButCancel;
    QString m_strLocation = QStringLiteral("NONE");
};
