#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About window: the program's title and version above three notices.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // "1.0.24": major, minor and revision of this build.
    static QString versionText();

private:
    QLabel* LAboutMain;
    QLabel* LAboutSec;
    QLabel* LAboutTert;
    QPushButton* PButAboutOk;
};
