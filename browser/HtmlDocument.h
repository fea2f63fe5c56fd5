#pragma once
// The document model of a browser's current page. Every read is one script call in the
// isolated world that answers with JSON; elements come back as snapshots that carry a locator,
// so writes (Value, style) find the same element again.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

class TWebbrowser;

struct THtmlOption
{
    QString Text;
    QString Value;
};

struct THtmlElement
{
    QString locator; // child-index path from the document element, e.g. "1/0/3"
    QString TagName; // upper case, as the classic document model reports it
    QString Name;
    QString Value;
    QString Type;
    QString ID;
    QString className;
    QString innerText;
    QString innerHTML;
    QString toString; // "[object HTMLInputElement]" style
    QString Src;
    QString href;
    int maxLength = -1;
    QList<THtmlOption> Options;
    QString styleBorderStyle; // the element's own style, not the computed one
    QString styleOverflow;
    QMap<QString, QString> attributes;

    // The attribute's value, or a null QVariant when the element has no such attribute.
    QVariant getAttribute(const QString &name) const;

    static THtmlElement fromJson(const QJsonObject &object);
};

struct THtmlForm
{
    THtmlElement form;
    QList<THtmlElement> elements; // all of the form's elements in document order
};

class THtmlDocument
{
public:
    explicit THtmlDocument(TWebbrowser *browser);
    // The browser showing this document (null once it is gone).
    TWebbrowser *browser() const { return m_browser; }

    QString url() const;
    QString title() const;
    QString charset() const;
    QString readyState() const;
    // "On", "Off" or "Inherit".
    QString designMode() const;
    void setDesignMode(const QString &mode);

    std::optional<THtmlElement> body() const;
    QList<THtmlForm> forms() const;
    QList<THtmlElement> links() const;
    QList<THtmlElement> images() const;
    QList<THtmlElement> frames() const;
    // The element at a point of the browser's client area (a frame element inside a frame).
    std::optional<THtmlElement> elementFromPoint(int x, int y) const;

    // The computed value of a CSS property of an element (for example "overflow").
    QString computedStyle(const THtmlElement &element, const QString &property) const;
    void setStyle(const THtmlElement &element, const QString &property, const QString &value);
    void setValue(const THtmlElement &element, const QString &value);

    bool queryCommandEnabled(const QString &command) const;
    bool execCommand(const QString &command, const QVariant &value = QVariant());
    void write(const QString &html);

    // parentWindow.focus() and parentWindow.scrollTo(x, y).
    void focusWindow();
    void ScrollTo(int x, int y);
    QPoint scrollPosition() const;

private:
    // Calls the document function of that name (scripts/document.js).
    QJsonValue run(const QString &function, const QJsonValue &argument = {}) const;
    TWebbrowser *browserOrThrow() const;

    QPointer<TWebbrowser> m_browser;
};
