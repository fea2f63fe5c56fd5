// Opening tabs: a new active tab waited for, and a tab for a local file.
#include "DirectorySubmitter.h"

#include "TWebbrowser.h"
#include "TabBrowserAccess.h"
#include "WBFuncs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace {
// The "Open Local File" dialog's file types, as description and pattern pairs.
const QStringList LocalFileFilters = {
    QStringLiteral("HTML File (*.htm, *.html) (*.htm *.html)"),
    QStringLiteral("MS Word Document (*.doc) (*.doc)"),
    QStringLiteral("MS Excel (*.xls) (*.xls)"),
    QStringLiteral("MS Powerpoint (*.ppt) (*.ppt)"),
};
} // namespace

void TDirectorySubmitter::NewTabNoFocus(const QString &url, const QString &caption)
{
    if (!ActiveBrowser())
        return;
    QWidget *page = NewTab(url, caption, true);
    if (page)
        WaitUntilComplete(browserOfPage(page));
}

void TDirectorySubmitter::Open1Click()
{
    QFileDialog OpenDialog1(this, QStringLiteral("Open"));
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setNameFilters(LocalFileFilters);
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return;
    const QString path = OpenDialog1.selectedFiles().constFirst();
    NewTab(path, QFileInfo(path).fileName(), true);
}
