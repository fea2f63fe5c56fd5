// The tools window's "Doc Info" page: it reads the tab last left, fills only the inner page that
// is showing, at the moment the user turns to it, and keeps its content when the page changes.
#include "DocInfoPages.h"
#include "QueuePanel.h"
#include "tst_TabsFixture.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
QStringList items(QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}
} // namespace

TEST_F(TabsTest, DocInfoReadsTheTabLastLeftWhenTheUserTurnsToAPage)
{
    startWithWelcomePage();
    showTools();
    DocInfoPages *docInfo = tools->DocInfo;
    ASSERT_NE(docInfo, nullptr);
    EXPECT_EQ(tools->PageControl1->tabText(tools->PageControl1->indexOf(docInfo)),
              QStringLiteral("Doc Info"));
    const QStringList captions = {"Source", "Plain Text", "Links",      "Frames",
                                  "Images", "Fields",     "Object View"};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(docInfo->PageControlInfos->tabText(i), captions[i]);

    // No tab left (the one left was closed): turning to the page reads nothing.
    ASSERT_NE(tabs().NewTab(QStringLiteral("about:blank"), QStringLiteral("Browser"), true),
              nullptr);
    tabs().CloseTab1Click();
    ASSERT_EQ(tabs().lastBrowser(), nullptr);
    docInfo->PageControlInfos->setCurrentIndex(DocInfoPages::Fields);
    tools->PageControl1->setCurrentWidget(docInfo);
    EXPECT_EQ(docInfo->LbFields->count(), 0);

    window->queue().setCurrentDirectory(
        QStringLiteral("http://a.example/"),
        QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("mainwindow/directory-a.html")))
            .toString());
    window->queue().N12Click();
    TWebbrowser *directory = activeBrowser();
    tabStrip()->setCurrentIndex(0); // the user leaves the directory's tab
    ASSERT_EQ(tabs().lastBrowser(), directory);

    // The active tab is the welcome page, but the fields are the directory page's.
    tools->PageControl1->setCurrentWidget(tools->Extras);
    tools->PageControl1->setCurrentWidget(docInfo);
    ASSERT_EQ(docInfo->LbFields->count(), 2);
    EXPECT_TRUE(items(docInfo->LbFields)[0].startsWith(QStringLiteral("Name :url ; ")));
    EXPECT_EQ(docInfo->TreeView1->topLevelItemCount(), 0) << "only the showing page is read";

    docInfo->PageControlInfos->setCurrentIndex(DocInfoPages::ObjectView);
    ASSERT_EQ(docInfo->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(docInfo->TreeView1->topLevelItem(0)->childCount(), 2);

    docInfo->PageControlInfos->setCurrentIndex(DocInfoPages::Source);
    EXPECT_TRUE(
        docInfo->SourceEdit->toPlainText().contains(QStringLiteral("<h1>Directory A</h1>")));

    // Content stays as read when the page in the browser changes.
    ASSERT_TRUE(guitest::loadAndWait(directory, QUrl(QStringLiteral("about:blank"))));
    EXPECT_EQ(docInfo->LbFields->count(), 2);
}
