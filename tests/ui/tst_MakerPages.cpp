// The Help menu's items that open the maker's pages in the user's default web browser.
#include "DirectorySubmitter.h"
#include "MainActions.h"
#include "ProgramState.h"
#include "TestFiles.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's web browser: records every address handed to it.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

class MakerPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TDirectorySubmitter>(state);
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    void TearDown() override
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        window.reset();
    }

    testfiles::TempProgramFolder folder;
    ProgramState state{folder.path()};
    UrlRecorder recorder;
    std::unique_ptr<TDirectorySubmitter> window;
};

TEST_F(MakerPagesTest, EachItemOpensItsOwnPlainHttpPage)
{
    const QList<QAction *> items = {window->actions().action(QStringLiteral("ContactMe1")),
                                    window->actions().action(QStringLiteral("Visittheforum1")),
                                    window->actions().action(QStringLiteral("HomePage1"))};
    for (QAction *item : items)
        item->trigger();
    ASSERT_EQ(recorder.opened.size(), items.size());
    for (const QUrl &url : recorder.opened) {
        EXPECT_EQ(url.scheme(), QStringLiteral("http")) << url.toString().toStdString();
        EXPECT_FALSE(url.host().isEmpty());
    }
    EXPECT_NE(recorder.opened[0], recorder.opened[1]);
    EXPECT_NE(recorder.opened[1], recorder.opened[2]);
    EXPECT_NE(recorder.opened[0], recorder.opened[2]);
    // The last Help item is captioned with the address it opens.
    EXPECT_EQ(window->actions().action(QStringLiteral("HomePage1"))->text(),
              recorder.opened[2].host());
}

} // namespace

#include "tst_MakerPages.moc"
