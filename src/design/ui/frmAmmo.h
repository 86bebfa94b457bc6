#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The amount window shared by all design windows: asks for tons of ammunition or units of
// cargo and answers through strAmmoAmt, "" when the user gave no amount (Cancel or the
// window's close box). The answer has "." as its decimal point whichever of "." and "," was
// typed. The caller sets the caption and the description before showing it.
class frmAmmo : public QDialog {
    Q_OBJECT
public:
    explicit frmAmmo(QWidget* parent = nullptr);

    void setDescription(const QString& text);
    // Puts a value into TAmmo that the window shows unchanged (wNewValueReset) instead of "1".
    void presetAmount(const QString& value);

    // Fills the ammunition type list; it stays hidden and no result depends on it.
    void zLoadAmmoTypes(int level);

    QString strAmmoAmt() const { return m_strAmmoAmt; }
    bool wNewValueReset() const { return m_wNewValueReset; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* LAmmoDesc;
    QLineEdit* TAmmo;
    // Why OK waits: the typed text is no amount yet.
    QLabel* LAmmoHint;
    QPushButton* PButOk;
    QPushButton* PButCancel;
    QComboBox* cmboAmmoType;
    QString m_strAmmoAmt;
    bool m_wNewValueReset = false;
};
