#include "HtmlDocument.h"

#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>

namespace {
QList<THtmlElement> elementsFrom(const QJsonValue &value)
{
    QList<THtmlElement> elements;
    for (const QJsonValue &item : value.toArray())
        elements.append(THtmlElement::fromJson(item.toObject()));
    return elements;
}

std::optional<THtmlElement> optionalElement(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return THtmlElement::fromJson(value.toObject());
}
} // namespace

QVariant THtmlElement::getAttribute(const QString &name) const
{
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return QVariant();
}

THtmlElement THtmlElement::fromJson(const QJsonObject &o)
{
    THtmlElement e;
    e.locator = o.value(QLatin1String("locator")).toString();
    e.TagName = o.value(QLatin1String("TagName")).toString();
    e.Name = o.value(QLatin1String("Name")).toString();
    e.Value = o.value(QLatin1String("Value")).toString();
    e.Type = o.value(QLatin1String("Type")).toString();
    e.ID = o.value(QLatin1String("ID")).toString();
    e.className = o.value(QLatin1String("className")).toString();
    e.innerText = o.value(QLatin1String("innerText")).toString();
    e.innerHTML = o.value(QLatin1String("innerHTML")).toString();
    e.toString = o.value(QLatin1String("toString")).toString();
    e.Src = o.value(QLatin1String("Src")).toString();
    e.href = o.value(QLatin1String("href")).toString();
    e.maxLength = o.value(QLatin1String("maxLength")).toInt(-1);
    for (const QJsonValue &option : o.value(QLatin1String("Options")).toArray()) {
        const QJsonObject opt = option.toObject();
        e.Options.append({opt.value(QLatin1String("Text")).toString(),
                          opt.value(QLatin1String("Value")).toString()});
    }
    e.styleBorderStyle = o.value(QLatin1String("styleBorderStyle")).toString();
    e.styleOverflow = o.value(QLatin1String("styleOverflow")).toString();
    const QJsonObject attributes = o.value(QLatin1String("attributes")).toObject();
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        e.attributes.insert(it.key(), it.value().toString());
    return e;
}

THtmlDocument::THtmlDocument(TWebbrowser *browser) : m_browser(browser) {}

TWebbrowser *THtmlDocument::browserOrThrow() const
{
    if (!m_browser)
        throw QuorvaneError(QStringLiteral("The browser of this document is gone"));
    return m_browser;
}

QJsonValue THtmlDocument::run(const QString &function, const QJsonValue &argument) const
{
    return SafeScript::callResident(browserOrThrow(), QStringLiteral("document.") + function,
                                    argument);
}

QString THtmlDocument::url() const
{
    return run(QStringLiteral("url")).toString();
}

QString THtmlDocument::title() const
{
    return run(QStringLiteral("title")).toString();
}

QString THtmlDocument::charset() const
{
    return run(QStringLiteral("charset")).toString();
}

QString THtmlDocument::readyState() const
{
    return run(QStringLiteral("readyState")).toString();
}

QString THtmlDocument::designMode() const
{
    // Read back the way the classic control reports it.
    const QString mode = run(QStringLiteral("designMode")).toString();
    if (mode.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("On");
    if (mode.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Off");
    return QStringLiteral("Inherit");
}

void THtmlDocument::setDesignMode(const QString &mode)
{
    run(QStringLiteral("setDesignMode"), mode);
}

std::optional<THtmlElement> THtmlDocument::body() const
{
    return optionalElement(run(QStringLiteral("body")));
}

QList<THtmlForm> THtmlDocument::forms() const
{
    const QJsonValue value = run(QStringLiteral("forms"));
    QList<THtmlForm> forms;
    for (const QJsonValue &item : value.toArray()) {
        const QJsonObject o = item.toObject();
        forms.append({THtmlElement::fromJson(o.value(QLatin1String("form")).toObject()),
                      elementsFrom(o.value(QLatin1String("elements")))});
    }
    return forms;
}

QList<THtmlElement> THtmlDocument::links() const
{
    return elementsFrom(run(QStringLiteral("links")));
}

QList<THtmlElement> THtmlDocument::images() const
{
    return elementsFrom(run(QStringLiteral("images")));
}

QList<THtmlElement> THtmlDocument::frames() const
{
    return elementsFrom(run(QStringLiteral("frames")));
}

std::optional<THtmlElement> THtmlDocument::elementFromPoint(int x, int y) const
{
    return optionalElement(run(QStringLiteral("elementFromPoint"), QJsonArray{x, y}));
}

QString THtmlDocument::computedStyle(const THtmlElement &element, const QString &property) const
{
    return run(QStringLiteral("computedStyle"), QJsonArray{element.locator, property}).toString();
}

void THtmlDocument::setStyle(const THtmlElement &element, const QString &property,
                             const QString &value)
{
    run(QStringLiteral("setStyle"), QJsonArray{element.locator, property, value});
}

void THtmlDocument::setValue(const THtmlElement &element, const QString &value)
{
    run(QStringLiteral("setValue"), QJsonArray{element.locator, value});
}

bool THtmlDocument::queryCommandEnabled(const QString &command) const
{
    return run(QStringLiteral("queryCommandEnabled"), command).toBool();
}

bool THtmlDocument::execCommand(const QString &command, const QVariant &value)
{
    return run(QStringLiteral("execCommand"), QJsonArray{command, QJsonValue::fromVariant(value)})
        .toBool();
}

void THtmlDocument::write(const QString &html)
{
    run(QStringLiteral("write"), html);
}

void THtmlDocument::focusWindow()
{
    run(QStringLiteral("focusWindow"));
}

void THtmlDocument::ScrollTo(int x, int y)
{
    run(QStringLiteral("scrollTo"), QJsonArray{x, y});
}

QPoint THtmlDocument::scrollPosition() const
{
    const QJsonArray xy = run(QStringLiteral("scrollPosition")).toArray();
    return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
}
