#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class SpinArrows;

// Lets a read-out with step arrows take a typed number. A box opens over the read-out on a
// double-click of it, or on F2 or a digit typed while its arrows have the focus (the digit is the
// first of the number). Enter hands the text on and closes the box; Escape, or leaving the box,
// closes it without a word, and the read-out shows its value as before. The box is named after
// the read-out: "<name>Edit".
class ReadoutEditor : public QObject {
    Q_OBJECT
public:
    // What the read-out's and the arrows' tooltips say, so that typing can be found.
    static QString hint();

    ReadoutEditor(QLabel* readout, SpinArrows* arrows);

    QLineEdit* box() const { return m_box; }
    bool isOpen() const;
    // Opens the box: with typed as its text when given, else with the read-out's text selected.
    void open(const QString& typed = QString());

Q_SIGNALS:
    // Enter was pressed in the box with this text.
    void entered(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close();

    QLabel* m_readout;
    SpinArrows* m_arrows;
    QLineEdit* m_box;
};
