#include "UpdateCheckWindow.h"

#include "DialogButtons.h"
#include "MakerHost.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

TCheckUpdate::TCheckUpdate(QWidget *parent)
    : QDialog(parent), m_updatePage(MakerHost::UpdatePage), m_homePage(MakerHost::ProductHomePage)
{
    setWindowTitle(QStringLiteral("Check for Updates..."));
    setModal(true);
    resize(640, 480);
    WebBrowser1 = new TWebbrowser(this);
    QWidget *buttons = DialogButtons::make(
        this,
        {{btnHomePage, QStringLiteral("Go to Program Home Page"), QDialogButtonBox::ActionRole},
         {btnClose, QStringLiteral("Close"), QDialogButtonBox::RejectRole}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WebBrowser1, 1);
    layout->addWidget(buttons);
    connect(btnHomePage, &QPushButton::clicked, this, guarded([this] { btnHomePageClick(); }));
}

void TCheckUpdate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) // a restore by the system keeps the page as it is
        WebBrowser1->Navigate(m_updatePage);
}

void TCheckUpdate::btnHomePageClick()
{
    QDesktopServices::openUrl(QUrl(m_homePage)); // a failure is not reported
    accept();
}
