// The update window, offscreen, against a loopback server standing in for the maker's server,
// and the empty help window.
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "HelpWindow.h"
#include "MakerHost.h"
#include "TWebbrowser.h"
#include "UpdateCheckWindow.h"
#include "tst_windows_support.h"

#include <QDesktopServices>
#include <QPushButton>
#include <gtest/gtest.h>

using windowstest::ModalAnswer;

namespace {

// Used for the server's answer, the count of requests and the window's address, which must all
// agree.
const QString updatePath = QStringLiteral("/quorvane/v02update.html");

// Stands in for the user's default browser: records every address the shell is asked to open.
class DefaultBrowser : public QObject
{
    Q_OBJECT
public:
    // The handler is given as a slot name, so open() has to be a slot and the class needs
    // Q_OBJECT; the moc file included at the end belongs to it. Only http addresses are caught.
    DefaultBrowser() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    // The registration holds for the whole process, so it has to end with this object or it would
    // reach into later tests.
    ~DefaultBrowser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

TEST(CheckUpdate, TheMakersPagesArePlainHttpAddressesOnTheOneHost)
{
    TCheckUpdate window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Check for Updates..."));
    EXPECT_EQ(window.updatePage(), QStringLiteral("http://") + MakerHost::Host + updatePath);
    EXPECT_EQ(window.homePage(),
              QStringLiteral("http://") + MakerHost::Host + QStringLiteral("/quorvane/"));
}

// One window object is shown twice and must fetch the page each time. In the second showing the
// title could still be there from the first, but the server must have counted 2 requests.
TEST(CheckUpdate, EveryShowingLoadsTheUpdatePageAndCloseCloses)
{
    guitest::LoopbackServer server;
    server.setResponse(updatePath,
                       "<html><head><title>No update</title></head><body>v02</body></html>");
    TCheckUpdate window;
    window.setUpdatePage(server.url(updatePath).toString());
    for (int showing = 1; showing <= 2; ++showing) {
        bool loaded = false;
        // Set up before showModalCheck(), which blocks until the window closes; the handler works
        // on the window while it is open.
        ModalAnswer<TCheckUpdate> answer([&](TCheckUpdate *shown) {
            loaded = guitest::waitUntil([&] {
                return server.requestsFor(updatePath).size() == showing &&
                       shown->WebBrowser1->LocationName() == QStringLiteral("No update");
            });
            // Clicked even when the wait has failed, so the modal call returns and the failure is
            // reported by the check on loaded.
            shown->btnClose->click();
        });
        EXPECT_EQ(window.showModalCheck(), QDialog::Rejected);
        EXPECT_TRUE(answer.answered());
        EXPECT_TRUE(loaded) << "showing " << showing;
    }
}

TEST(CheckUpdate, HomePageButtonOpensTheDefaultBrowserThenCloses)
{
    guitest::LoopbackServer server;
    server.setResponse(updatePath, "<html><body>update</body></html>");
    DefaultBrowser browser;
    TCheckUpdate window;
    window.setUpdatePage(server.url(updatePath).toString());
    ModalAnswer<TCheckUpdate> answer([](TCheckUpdate *shown) { shown->btnHomePage->click(); });
    // This button ends the window with Accepted, while Close gives Rejected, so the result tells
    // the two ways out apart.
    EXPECT_EQ(window.showModalCheck(), QDialog::Accepted);
    EXPECT_TRUE(answer.answered());
    // Comparing the whole list also proves that the address was opened only once.
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(MakerHost::ProductHomePage)});
    EXPECT_FALSE(window.isVisible());
}

TEST(CheckUpdate, AServerThatNeverAnswersLeavesTheWindowUsable)
{
    guitest::LoopbackServer server;
    server.setHanging(updatePath);
    TCheckUpdate window;
    window.setUpdatePage(server.url(updatePath).toString());
    ModalAnswer<TCheckUpdate> answer([&](TCheckUpdate *shown) {
        // The request has reached the server and stays unanswered, so the click on Close comes
        // while the load is pending.
        EXPECT_TRUE(guitest::waitUntil([&] { return !server.requestsFor(updatePath).isEmpty(); }));
        QTest::mouseClick(shown->btnClose, Qt::LeftButton);
    });
    EXPECT_EQ(window.showModalCheck(), QDialog::Rejected);
    EXPECT_TRUE(answer.answered());
}

TEST(Help, IsAnEmptyTopLevelWindowShownWithoutBlocking)
{
    THelp help;
    help.show();
    EXPECT_TRUE(help.isVisible()) << "show() returned: nothing waited for the window";
    EXPECT_TRUE(help.isWindow());
    EXPECT_EQ(help.parentWidget(), nullptr);
    EXPECT_FALSE(help.isModal());
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Help"));
    // findChildren searches the whole tree below the window, so nested controls would be found
    // too.
    EXPECT_TRUE(help.findChildren<QWidget *>().isEmpty()) << "no controls";
}

#include "tst_UpdateCheckWindow.moc"
