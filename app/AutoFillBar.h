#pragma once
// The Auto Fill tool bar of the side page: "Auto Fill" with its menu (Fill Search by URL or by
// title, the last fill's report, Save Mapping) and "Reload" for new Site Info values, plus the top
// panel's "t-Fill". Every fill works on the active tab's page with the mapping of the active
// tab's directory, looked up by its key; a page of no directory is filled without a mapping.
// Also keeps the candidate lists the fills fall back to in step with the directory table.
#include "FormFilling.h"

#include <QObject>
#include <QPointer>

class BrowserTabs;
class MainActions;
class ProgramState;
class QMenu;
class QToolBar;
class QWidget;
class RecordTable;
class SiteInfoPanel;
class TWebbrowser;

class AutoFillBar : public QObject
{
    Q_OBJECT

public:
    // Builds the tool bar (object name "ToolBar2") as a child of parent; message boxes show over
    // dialogParent.
    AutoFillBar(ProgramState &state, MainActions &actions, BrowserTabs &tabs,
                SiteInfoPanel &siteInfo, QWidget *parent, QWidget *dialogParent);

    QToolBar *toolBar() const { return m_toolBar; }
    QMenu *menu() const { return m_menu; } // "PopupMenu3", dropping down from "Auto Fill"

    void AutoFillClick();
    void SearchURL1Click();
    void SearchTitle1Click();
    void SpeedButton5Click(); // Test Fill
    void ShowFillReport1Click();
    void SaveMapping1Click();
    // Rebuilds the shared candidate lists from every directory and hands them to the pages
    // opened from now on.
    void Refresh_Input_Names();
    // Hands the candidate lists as they stand to the pages opened from now on.
    void publishCandidateLists();

Q_SIGNALS:
    // What a fill or a saved mapping did, for the status bar.
    void statusMessage(const QString &text);

private:
    void autoFillActivePage();
    // The directory table positioned on the active tab's directory, or `none` (an empty table)
    // when the page belongs to no directory of it.
    RecordTable &mappingOfActiveDirectory(RecordTable &none) const;
    // The last fill's report when it belongs to the active tab's present page; else empty.
    QList<FilledRole> activeFillReport() const;

    ProgramState &m_state;
    MainActions &m_actions;
    BrowserTabs &m_tabs;
    SiteInfoPanel &m_siteInfo;
    QWidget *m_dialogParent;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_menu = nullptr;
    // The last Auto Fill: the page it filled (its browser and address), the directory it was
    // for, and what it did for each role.
    struct LastFill
    {
        QPointer<TWebbrowser> browser;
        QString pageAddress;
        QString directoryKey;
        QList<FilledRole> report;
    };
    LastFill m_lastFill;
    QMetaObject::Connection m_lastFillPageLeft;
};
