#pragma once
// TCheckUpdate: "Check for Updates...". Shows the maker's update page in an embedded browser on
// every showing and offers the product's home page in the user's default browser.
#include <QDialog>

class QPushButton;
class TWebbrowser;

class TCheckUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit TCheckUpdate(QWidget *parent = nullptr);

    // The main window's "Check for Updates".
    int showModalCheck() { return exec(); }

    // The pages default to the maker's server (MakerHost.h); tests point them at a local one.
    void setUpdatePage(const QString &address) { m_updatePage = address; }
    void setHomePage(const QString &address) { m_homePage = address; }
    QString updatePage() const { return m_updatePage; }
    QString homePage() const { return m_homePage; }

    // "Go to Program Home Page": the default browser opens the home page; the window closes
    // whether or not that worked.
    void btnHomePageClick();

    TWebbrowser *WebBrowser1 = nullptr;
    QPushButton *btnHomePage = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_updatePage;
    QString m_homePage;
};
