// Printing a page: the print dialog, print preview and page setup over one printer that every
// page shares, so a page setup holds for the next print.
#include "BrowserCommands.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

namespace {

// The printer of the profile's pages, kept with the profile.
class SharedPrinter : public QObject
{
public:
    static inline const QString Name = QStringLiteral("quorvaneSharedPrinter");
    explicit SharedPrinter(QObject *parent) : QObject(parent)
    {
        setObjectName(Name);
        // Without an installed printer the dialogs still offer printing to a PDF file.
        if (!printer.isValid())
            printer.setOutputFormat(QPrinter::PdfFormat);
    }
    QPrinter printer{QPrinter::HighResolution};
};

QPrinter &sharedPrinter(TWebbrowser *browser)
{
    QWebEngineProfile *profile = browser->page()->profile();
    // Found by name: a class without its own meta-object cannot be told apart by findChild.
    auto *shared = dynamic_cast<SharedPrinter *>(
        profile->findChild<QObject *>(SharedPrinter::Name, Qt::FindDirectChildrenOnly));
    if (!shared)
        shared = new SharedPrinter(profile);
    return shared->printer;
}

// The print command is enabled for a finished document that is still alive.
bool printCommandEnabled(TWebbrowser *browser)
{
    return HasHtmlDocument(browser) && !browser->Busy() && !browser->RendererFailed();
}

constexpr int PrintWaitMs = 120000;

// Prints and waits for the engine's answer; false when printing failed.
bool printAndWait(TWebbrowser *browser, QPrinter &printer)
{
    QPointer<TWebbrowser> guard(browser);
    QEventLoop loop;
    std::optional<bool> finished;
    QObject::connect(browser->view(), &QWebEngineView::printFinished, &loop, [&](bool ok) {
        finished = ok;
        loop.quit();
    });
    QObject::connect(browser, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A page that never finishes printing is given up; the printer lives on with its browser.
    QTimer::singleShot(PrintWaitMs, &loop, &QEventLoop::quit);
    browser->view()->print(&printer);
    // Clicks and keys wait for the answer, so no command changes the page while it prints.
    if (!finished && guard)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished.value_or(false);
}

// Without an installed printer the dialog prints to a PDF file; unless the user named one, it
// offers the page's title as a file in the documents folder.
void offerPdfFileName(QPrinter &printer, TWebbrowser *browser)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    printer.setOutputFileName(
        PdfFileNameFor(printer.outputFileName(), browser->LocationName(), folder));
}

void showPrintMessage(TWebbrowser *browser, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    browser ? browser->window() : nullptr);
    box.exec();
}

} // namespace

QString PdfFileNameFor(const QString &current, const QString &title, const QString &folder)
{
    // The dialog's own default is the home folder itself, which cannot be written as a file.
    if (!current.isEmpty() && !QFileInfo(current).isDir())
        return current;
    // Characters that would make the name a path, or that other systems refuse in file names.
    static const QRegularExpression unsafe(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    QString name = QString(title).replace(unsafe, QStringLiteral("_")).trimmed().left(120);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("page");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void PrintDocument(TWebbrowser *browser)
{
    if (!printCommandEnabled(browser))
        return;
    QPrinter &printer = sharedPrinter(browser);
    offerPdfFileName(printer, browser);
    QPointer<TWebbrowser> guard(browser);
    {
        QPrintDialog dialog(&printer, browser->window());
        if (dialog.exec() != QDialog::Accepted) {
            showPrintMessage(guard, QStringLiteral("Canceled by User"));
            return;
        }
    }
    if (!guard || !printAndWait(browser, printer))
        showPrintMessage(guard, QStringLiteral("Error While Printing"));
}

void ShowPrintPreview(TWebbrowser *browser)
{
    if (!printCommandEnabled(browser))
        return;
    QPointer<TWebbrowser> guard(browser);
    QPrintPreviewDialog preview(&sharedPrinter(browser), browser->window());
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // The preview asks for its pages synchronously: each request waits for the engine.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [guard](QPrinter *printer) {
                         if (guard)
                             printAndWait(guard, *printer);
                     });
    preview.exec();
}

void ShowPageSetup(TWebbrowser *browser)
{
    if (!HasHtmlDocument(browser))
        return;
    QPageSetupDialog dialog(&sharedPrinter(browser), browser->window());
    dialog.exec();
}
