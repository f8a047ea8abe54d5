#pragma once
// The about box: the program's version and date, and the user and company
// it is registered to.
#include <QDialog>

class QSettings;

class CAboutDlg : public QDialog
{
    Q_OBJECT

  public:
    static constexpr const char* kVersion = "2.41.17 SP1";
    static constexpr const char* kDate = "14.12.10";

    // userInfo: the store of the registered user; null leaves the fields as
    // the bundle names them.
    explicit CAboutDlg(QSettings* userInfo, QWidget* parent = nullptr);
};
