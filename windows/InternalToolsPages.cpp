// The tools window's pages "Addons", "TabSheet10" and "TabSheet12".
#include "InternalToolsWindow.h"

#include "CandidateLists.h"
#include "DBGrid.h"
#include "DBNavigator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *addButton(QLayout *layout, QWidget *parent, const QString &text,
                       const QString &objectName)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    layout->addWidget(button);
    return button;
}

} // namespace

void TspecialForm::createAddonsPage()
{
    Addons = new QWidget(PageControl1);
    Addons->setObjectName(QStringLiteral("Addons"));
    PageControl1->addTab(Addons, QStringLiteral("Addons"));
    auto *page = new QVBoxLayout(Addons);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), Addons));
    edSearch = new QLineEdit(Addons);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    searchRow->addWidget(edSearch, 1);
    btnSearch = new QToolButton(Addons);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setText(QStringLiteral("Go"));
    btnSearch->setToolTip(QStringLiteral("Search Google"));
    searchRow->addWidget(btnSearch);
    page->addLayout(searchRow);

    // The ten candidate lists, without captions, two columns of five.
    auto *lists = new QGridLayout;
    QListView **views[] = {&eName,         &eEmail,           &eURL,      &eLongDescription,
                           &eMetaKeywords, &eMetaDescription, &eKeywords, &eDescription,
                           &eTitle,        &eSearch};
    const char *names[] = {"eName",         "eEmail",           "eURL",      "eLongDescription",
                           "eMetaKeywords", "eMetaDescription", "eKeywords", "eDescription",
                           "eTitle",        "eSearch"};
    for (int i = 0; i < 10; ++i) {
        auto *view = new QListView(Addons);
        view->setObjectName(QString::fromLatin1(names[i]));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lists->addWidget(view, i / 2, i % 2);
        *views[i] = view;
    }
    page->addLayout(lists, 1);

    auto *buttons = new QHBoxLayout;
    Button2 =
        addButton(buttons, Addons, QStringLiteral("reload variant"), QStringLiteral("Button2"));
    Button3 =
        addButton(buttons, Addons, QStringLiteral("delete bad sites!"), QStringLiteral("Button3"));
    Button4 =
        addButton(buttons, Addons, QStringLiteral("Login Required?"), QStringLiteral("Button4"));
    page->addLayout(buttons);
}

void TspecialForm::createKnownSitesPage()
{
    TabSheet10 = new QWidget(PageControl1);
    TabSheet10->setObjectName(QStringLiteral("TabSheet10"));
    PageControl1->addTab(TabSheet10, QStringLiteral("TabSheet10"));
    auto *page = new QVBoxLayout(TabSheet10);
    auto *lists = new QHBoxLayout;
    const auto addList = [&](const QString &name) {
        auto *list = new QListWidget(TabSheet10);
        list->setObjectName(name);
        lists->addWidget(list);
        return list;
    };
    phpLD = addList(QStringLiteral("phpLD"));
    cpLinks = addList(QStringLiteral("cpLinks"));
    ListBox2 = addList(QStringLiteral("ListBox2"));
    page->addLayout(lists, 1);
    auto *buttons = new QHBoxLayout;
    Button5 = addButton(buttons, TabSheet10, QStringLiteral("batch search PHPLD&& cpLinks"),
                        QStringLiteral("Button5"));
    Button6 =
        addButton(buttons, TabSheet10, QStringLiteral("Mark in DB"), QStringLiteral("Button6"));
    Button7 =
        addButton(buttons, TabSheet10, QStringLiteral("save dBase.xml"), QStringLiteral("Button7"));
    page->addLayout(buttons);
}

void TspecialForm::createSavePage()
{
    TabSheet12 = new QWidget(PageControl1);
    TabSheet12->setObjectName(QStringLiteral("TabSheet12"));
    PageControl1->addTab(TabSheet12, QStringLiteral("TabSheet12"));
    auto *page = new QVBoxLayout(TabSheet12);
    auto *topPanel = new QHBoxLayout;
    Button8 =
        addButton(topPanel, TabSheet12, QStringLiteral("save dbase"), QStringLiteral("Button8"));
    topPanel->addStretch();
    page->addLayout(topPanel);
    // Both stay detached from any table: the page shows an empty grid.
    DBGrid1 = new DBGrid(TabSheet12);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    page->addWidget(DBGrid1, 1);
    DBNavigator1 = new DBNavigator(TabSheet12);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    page->addWidget(DBNavigator1);
}

void TspecialForm::showCandidateLists(const CandidateLists &lists)
{
    for (const QString &role : CandidateLists::roles())
        if (QListView *view = candidateListView(role))
            view->setModel(lists.model(role));
}

QListView *TspecialForm::candidateListView(const QString &role) const
{
    const QString name = CandidateLists::listName(role);
    if (name.isEmpty())
        return nullptr;
    return Addons->findChild<QListView *>(name);
}

QStringList TspecialForm::entries(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void TspecialForm::setEntries(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}
