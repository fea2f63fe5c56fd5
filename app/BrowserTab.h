#pragma once
// One browser tab: the page in the tab strip that holds the tab's browser. The tab's caption in
// the strip is its identity: "Browser" for a free tab, else the URL of the directory it shows.
#include <QWidget>

class QTabWidget;
class TWBContainer;
class TWebbrowser;

class BrowserTab : public QWidget
{
public:
    explicit BrowserTab(QTabWidget *strip);

    // Creates the browser that fills the tab; a container given is bound to it first.
    TWebbrowser *createBrowser(TWBContainer *container = nullptr);
    // The tab's browser, or none before it was created or after it was destroyed.
    TWebbrowser *browser() const;
    void destroyBrowser();

    // The tab's caption: the URL of the directory the tab belongs to, or "Browser".
    QString caption() const;
    bool isFreeTab() const;
    // The page title the tab's browser last reported.
    QString title() const;

private:
    QTabWidget *m_strip;
};
