#include "InternalToolsWindow.h"

#include "DocInfoPages.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TspecialForm::TspecialForm(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("specialForm"));
    setWindowTitle(QStringLiteral("Internal Tools"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    Extras = new QWidget(PageControl1);
    Extras->setObjectName(QStringLiteral("Extras"));
    PageControl1->addTab(Extras, QStringLiteral("Extras"));
    auto *extrasLayout = new QVBoxLayout(Extras);
    EventLogHeader = new QLabel(QStringLiteral("Event log"), Extras);
    extrasLayout->addWidget(EventLogHeader);
    lvEventLog = new QListWidget(Extras);
    lvEventLog->setObjectName(QStringLiteral("lvEventLog"));
    extrasLayout->addWidget(lvEventLog);

    DocInfo = new DocInfoPages(PageControl1);
    PageControl1->addTab(DocInfo, QStringLiteral("Doc Info"));
    resize(420, 360);
}
