// The main window's part of the tools window's "Doc Info" page: it reads the browser of the tab
// last left, never the active one, at the moments the user turns to a page.
#include "DirectorySubmitter.h"
#include "DocInfoPages.h"
#include "InternalToolsWindow.h"
#include "StandardErrorBox.h"

#include <QTabWidget>

void TDirectorySubmitter::PageControlInfosChange()
{
    if (specialForm && specialForm->DocInfo)
        specialForm->DocInfo->fillShowingPage(LastBrowser);
}

void TDirectorySubmitter::connectDocInfoPages()
{
    if (!specialForm || !specialForm->DocInfo)
        return;
    QTabWidget *outer = specialForm->PageControl1;
    DocInfoPages *docInfo = specialForm->DocInfo;
    connect(docInfo->PageControlInfos, &QTabWidget::currentChanged, this,
            guarded([this](int) { PageControlInfosChange(); }));
    connect(outer, &QTabWidget::currentChanged, this, guarded([this, outer, docInfo](int index) {
                if (outer->widget(index) == docInfo)
                    PageControlInfosChange();
            }));
}
