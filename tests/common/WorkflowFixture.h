#pragma once
// The real main window over a real program folder: a directory database whose directories are
// pages of a loopback server the test starts, and projects made on disk by the project store.
// The window gets its own project settings window and progress window, as the program does.
#include "AutoFillBar.h"
#include "BrowserCommandMenus.h"
#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "DirectorySubmitter.h"
#include "FieldEditorWindow.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "InternalToolsActions.h"
#include "MainActions.h"
#include "MainMenus.h"
#include "NavigationBar.h"
#include "OutcomeBar.h"
#include "ProgramState.h"
#include "ProgressWindow.h"
#include "ProjectSettingsWindow.h"
#include "ProjectStore.h"
#include "QueuePanel.h"
#include "RecordTable.h"
#include "SetupMode.h"
#include "SiteInfoPanel.h"
#include "StatusPanels.h"
#include "TWebbrowser.h"
#include "TestFiles.h"
#include "ToolsWindowLink.h"
#include "TopPanel.h"

#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure messages for the texts the workflow compares.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

class WorkflowFixture : public ::testing::Test
{
protected:
    static constexpr int PageTimeoutMs = 20000;

    void TearDown() override
    {
        window.reset(); // with it go the windows it owns
        state.reset();
    }

    // The address of directory i; its submission page is address + "submit.html".
    QString directoryUrl(int i) const
    {
        return server.url(QStringLiteral("/dir%1/").arg(i)).toString();
    }

    // Writes dBase.xml with `count` directories, each served by the loopback server: a home
    // page and a submission form mapped by name (_Title, _URL, _Email, _Description).
    void writeDatabase(int count)
    {
        RecordTable table;
        table.loadFromFile(testfiles::fixturePath(QStringLiteral("queue/dbase-columns.xml")));
        table.setLogChanges(false);
        const QByteArray form =
            testfiles::readAll(testfiles::fixturePath(QStringLiteral("queue/submit-form.html")));
        for (int i = 0; i < count; ++i) {
            const QString url = directoryUrl(i);
            server.setResponse(QStringLiteral("/dir%1/").arg(i),
                               QStringLiteral("<html><head><title>Directory %1</title></head>"
                                              "<body>Home of directory %1</body></html>")
                                   .arg(i)
                                   .toUtf8());
            server.setResponse(QStringLiteral("/dir%1/submit.html").arg(i), form);
            table.append();
            table.fieldByName(QStringLiteral("URL")).setValue(url);
            table.fieldByName(QStringLiteral("Title"))
                .setValue(QStringLiteral("Directory %1").arg(i));
            table.fieldByName(QStringLiteral("PR")).setValue(i % 7);
            table.fieldByName(QStringLiteral("SubmitLink")).setValue(url + "submit.html");
            table.fieldByName(QStringLiteral("_Title")).setValue(QStringLiteral("site_title"));
            table.fieldByName(QStringLiteral("_URL")).setValue(QStringLiteral("site_url"));
            table.fieldByName(QStringLiteral("_Email")).setValue(QStringLiteral("site_email"));
            table.fieldByName(QStringLiteral("_Description")).setValue(QStringLiteral("site_desc"));
            table.post();
        }
        table.saveToFile(folder.filePath(QStringLiteral("dBase.xml")));
    }

    // The values of the project every workflow uses: one row per value table.
    static void fillSiteValues(ProjectData &data)
    {
        data.cdsURL.appendRecord({QStringLiteral("http://my-site.example/")});
        data.cdsTitle.appendRecord({QStringLiteral("My Site")});
        data.cdsEmail.appendRecord({QStringLiteral("owner@my-site.example")});
        data.cdsName.appendRecord({QStringLiteral("Site Owner")});
        data.cdsDescription.appendRecord({QStringLiteral("A site about things")});
        data.cdsKW.appendRecord({QStringLiteral("things, stuff")});
        data.cdsLONGDESC.appendRecord({QStringLiteral("A long text about things")});
    }

    // Makes a project folder under PROJECTS with the site's values; returns its folder.
    QString createProject(const QString &name)
    {
        ProjectData data;
        fillSiteValues(data);
        return createProject(name, data);
    }
    QString createProject(const QString &name, const ProjectData &data)
    {
        const QString projects = folder.path() + QStringLiteral("PROJECTS");
        QDir().mkpath(projects); // the window makes it at start; projects may come before
        return ProjectStore::createProject(projects, name, data);
    }

    // Starts the window with its project settings and progress windows, and waits for the
    // welcome page.
    void startWindow()
    {
        state = std::make_unique<ProgramState>(folder.path());
        window = std::make_unique<TDirectorySubmitter>(*state);
        fieldEditor = new TfieldEditor(window.get());
        settings = new TProject(*state, fieldEditor, window.get());
        progressWindow = new Tfrm_progressbar(window.get());
        settings->setProgress(progressWindow->progress());
        SecondaryWindows windows;
        windows.project = settings;
        windows.progressBar = progressWindow;
        window->setSecondaryWindows(windows);
        window->resize(1100, 760);
        window->show();
        ASSERT_TRUE(guitest::waitUntil(
            [&] { return window->tabs().firstBrowser()->ReadyState() == READYSTATE_COMPLETE; },
            PageTimeoutMs));
    }

    // Opens the project by name, as the project manager does.
    bool openProject(const QString &name)
    {
        return window->OpenCurrentProject(
            ProjectStore::projectFolder(state->projectsFolder(), name), name);
    }

    int queueCount() const { return window->queue().queueTable()->recordCount(); }
    QString queueCaption() const { return window->queue().groupBox()->title(); }
    QString activeCaption() const
    {
        QTabWidget *strip = window->tabs().strip();
        return strip->tabText(strip->currentIndex());
    }
    QStringList queueUrls() const
    {
        QStringList urls;
        RecordTable *queue = window->queue().queueTable();
        for (int row = 0; row < queue->recordCount(); ++row)
            urls << queue->rawTextAt(row, queue->columnIndex(QStringLiteral("URL")));
        return urls;
    }

    // Waits until the active tab's page finished loading.
    bool waitForActivePage()
    {
        return guitest::waitUntil(
            [&] {
                TWebbrowser *browser = window->tabs().ActiveBrowser();
                return browser && browser->ReadyState() == READYSTATE_COMPLETE;
            },
            PageTimeoutMs);
    }

    // The value of the first form element of the active page with that name.
    QString pageValue(const QString &name)
    {
        const QString script = QStringLiteral("(function(n){var e=document.getElementsByName(n)[0];"
                                              "return e ? e.value : null;})(%1)")
                                   .arg(QString::fromUtf8(QJsonDocument(QJsonArray{name})
                                                              .toJson(QJsonDocument::Compact)
                                                              .mid(1)
                                                              .chopped(1)));
        return guitest::runPageScript(window->tabs().ActiveBrowser()->page(), script).toString();
    }

    guitest::LoopbackServer server;
    testfiles::TempProgramFolder folder;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<TDirectorySubmitter> window;
    // Secondary windows of the main window, owned by it.
    TfieldEditor *fieldEditor = nullptr;
    TProject *settings = nullptr;
    Tfrm_progressbar *progressWindow = nullptr;
};
