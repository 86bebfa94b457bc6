#pragma once

#include <QLineEdit>

// The box above a long list that narrows it to the names holding what is typed, as it is typed.
// Escape empties a box that holds text, and only then: in a dialog, Escape in an empty box still
// cancels the dialog. The Down arrow asks to go on into the list below (wentDown).
class FilterBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FilterBox(const QString& name, QWidget* parent = nullptr);

Q_SIGNALS:
    void wentDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
