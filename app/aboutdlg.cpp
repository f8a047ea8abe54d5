#include "app/aboutdlg.h"

#include "app/userinfo.h"
#include "editview/dialogs/dialogtext.h"
#include "res/resourceids.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Registered names are shown as they are, never read as markup.
QLabel* Field(int id, const QString& text, QWidget* parent)
{
    auto* label = Named(new QLabel(text, parent), id);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QSettings* userInfo, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD_ABOUT));
    setWindowTitle(ResText(IDD_ABOUT));
    const UserInfo info = userInfo != nullptr ? ReadUserInfo(*userInfo) : UserInfo{};

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(ResText(IDS_PROGRAM_NAME), this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);

    auto* form = new QFormLayout;
    auto* version = new QHBoxLayout;
    version->addWidget(Field(IDC_ABOUT_VERSION, QString::fromLatin1(kVersion), this));
    version->addWidget(Field(IDC_ABOUT_DATE, QString::fromLatin1(kDate), this));
    version->addStretch();
    form->addRow(ResText(IDC_ABOUT_VERSION_LABEL), version);
    form->addRow(ResText(IDC_ABOUT_USER_LABEL),
                 Field(IDC_ABOUT_USER, info.name.value_or(ResText(IDC_ABOUT_USER)), this));
    form->addRow(ResText(IDC_ABOUT_COMPANY_LABEL),
                 Field(IDC_ABOUT_COMPANY, info.company.value_or(ResText(IDC_ABOUT_COMPANY)), this));
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    layout->addWidget(buttons);
}
