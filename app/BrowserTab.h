#pragma once
// One browser tab: the page in the tab strip that holds the tab's browser. A tab belongs to the
// directory it was opened for, by that directory's key (its URL in the directory table), or to
// none: a free tab. The caption is only what the user reads: the directory's URL, or "Browser".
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

    // The key of the directory the tab belongs to; empty for a free tab.
    const QString &directoryKey() const { return m_directoryKey; }
    bool isFreeTab() const { return m_directoryKey.isEmpty(); }
    // Ties the tab to a directory (an empty key frees it) and captions it to match.
    void setDirectoryKey(const QString &key);
    // The caption the tab strip shows.
    QString caption() const;
    // The page title the tab's browser last reported.
    QString title() const;

    // The caption of a free tab.
    static QString freeTabCaption();

private:
    QTabWidget *m_strip;
    QString m_directoryKey;
};
