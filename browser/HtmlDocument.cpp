#include "HtmlDocument.h"

#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>

namespace {
// Helpers every document script starts with: element snapshots and locators.
const QString Prelude = QStringLiteral(R"JS(
function qvPath(e) {
  var parts = [];
  while (e && e !== document.documentElement) {
    var parent = e.parentElement;
    if (!parent) return null;
    parts.unshift(Array.prototype.indexOf.call(parent.children, e));
    e = parent;
  }
  return e ? parts.join('/') : null;
}
function qvFind(path) {
  var e = document.documentElement;
  if (path) {
    var parts = path.split('/');
    for (var i = 0; e && i < parts.length; ++i) e = e.children[+parts[i]];
  }
  if (!e) throw new Error('The element is no longer in the page');
  return e;
}
function qvText(v) { return typeof v === 'string' ? v : ''; }
function qvElement(e) {
  if (!e) return null;
  var attributes = {};
  for (var i = 0; i < e.attributes.length; ++i)
    attributes[e.attributes[i].name] = e.attributes[i].value;
  var options = [];
  if (e.options && e.tagName === 'SELECT')
    for (var j = 0; j < e.options.length; ++j)
      options.push({Text: e.options[j].text, Value: e.options[j].value});
  return {
    locator: qvPath(e), TagName: e.tagName.toUpperCase(),
    Name: typeof e.name === 'string' ? e.name : (e.getAttribute('name') || ''),
    Value: 'value' in e && e.value != null ? String(e.value) : '',
    Type: qvText(e.type), ID: qvText(e.id),
    className: typeof e.className === 'string' ? e.className : (e.getAttribute('class') || ''),
    innerText: qvText(e.innerText), innerHTML: qvText(e.innerHTML), toString: String(e),
    Src: qvText(e.src), href: qvText(e.href),
    maxLength: typeof e.maxLength === 'number' ? e.maxLength : -1,
    Options: options,
    styleBorderStyle: e.style ? e.style.borderStyle : '',
    styleOverflow: e.style ? e.style.overflow : '',
    attributes: attributes
  };
}
function qvList(list) { return Array.prototype.map.call(list, qvElement); }
)JS");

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

QJsonValue THtmlDocument::run(const QString &body, const QJsonValue &argument) const
{
    return SafeScript::call(
        browserOrThrow(), QStringLiteral("function (arg) {") + Prelude + body + QStringLiteral("}"),
        argument);
}

QString THtmlDocument::url() const
{
    return run(QStringLiteral("return document.URL;")).toString();
}

QString THtmlDocument::title() const
{
    return run(QStringLiteral("return document.title;")).toString();
}

QString THtmlDocument::charset() const
{
    return run(QStringLiteral("return document.characterSet;")).toString();
}

QString THtmlDocument::readyState() const
{
    return run(QStringLiteral("return document.readyState;")).toString();
}

QString THtmlDocument::designMode() const
{
    // Read back the way the classic control reports it.
    const QString mode = run(QStringLiteral("return document.designMode;")).toString();
    if (mode.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("On");
    if (mode.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Off");
    return QStringLiteral("Inherit");
}

void THtmlDocument::setDesignMode(const QString &mode)
{
    run(QStringLiteral("document.designMode = String(arg).toLowerCase() === 'on' ? 'on' : 'off';"),
        mode);
}

std::optional<THtmlElement> THtmlDocument::body() const
{
    return optionalElement(run(QStringLiteral("return qvElement(document.body);")));
}

QList<THtmlForm> THtmlDocument::forms() const
{
    const QJsonValue value =
        run(QStringLiteral("return Array.prototype.map.call(document.forms, function (f) {"
                           "  return {form: qvElement(f), elements: qvList(f.elements)}; });"));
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
    return elementsFrom(run(QStringLiteral("return qvList(document.links);")));
}

QList<THtmlElement> THtmlDocument::images() const
{
    return elementsFrom(run(QStringLiteral("return qvList(document.images);")));
}

QList<THtmlElement> THtmlDocument::frames() const
{
    return elementsFrom(
        run(QStringLiteral("return qvList(document.querySelectorAll('frame, iframe'));")));
}

std::optional<THtmlElement> THtmlDocument::elementFromPoint(int x, int y) const
{
    return optionalElement(
        run(QStringLiteral("return qvElement(document.elementFromPoint(arg[0], arg[1]));"),
            QJsonArray{x, y}));
}

QString THtmlDocument::computedStyle(const THtmlElement &element, const QString &property) const
{
    return run(QStringLiteral("var s = getComputedStyle(qvFind(arg[0]));"
                              "return arg[1].indexOf('-') >= 0 || !(arg[1] in s) ?"
                              "  s.getPropertyValue(arg[1]) : String(s[arg[1]]);"),
               QJsonArray{element.locator, property})
        .toString();
}

void THtmlDocument::setStyle(const THtmlElement &element, const QString &property,
                             const QString &value)
{
    run(QStringLiteral("var s = qvFind(arg[0]).style;"
                       "if (arg[1].indexOf('-') >= 0) s.setProperty(arg[1], arg[2]);"
                       "else s[arg[1]] = arg[2];"),
        QJsonArray{element.locator, property, value});
}

void THtmlDocument::setValue(const THtmlElement &element, const QString &value)
{
    run(QStringLiteral("qvFind(arg[0]).value = arg[1];"), QJsonArray{element.locator, value});
}

bool THtmlDocument::queryCommandEnabled(const QString &command) const
{
    // The engine only enables the clipboard commands for scripts allowed to use the clipboard,
    // so these three are answered from the selection and focus, as the user sees them.
    return run(QStringLiteral(R"JS(
var name = String(arg).toLowerCase();
function editable() {
  if (document.designMode === 'on') return true;
  var a = document.activeElement;
  if (!a || a.disabled || a.readOnly) return false;
  if (a.isContentEditable || a.tagName === 'TEXTAREA') return true;
  return a.tagName === 'INPUT' &&
    /^(text|search|url|tel|email|password|number)$/.test(a.type);
}
function selected() {
  var a = document.activeElement;
  if (a && (a.tagName === 'INPUT' || a.tagName === 'TEXTAREA')) {
    try { if (typeof a.selectionStart === 'number') return a.selectionEnd > a.selectionStart; }
    catch (e) { return false; }
  }
  var s = window.getSelection();
  return !!s && !s.isCollapsed && String(s).length > 0;
}
if (name === 'copy') return selected();
if (name === 'cut') return selected() && editable();
if (name === 'paste') return editable();
return document.queryCommandEnabled(arg);
)JS"),
               command)
        .toBool();
}

bool THtmlDocument::execCommand(const QString &command, const QVariant &value)
{
    return run(QStringLiteral("return document.execCommand(arg[0], false, arg[1]);"),
               QJsonArray{command, QJsonValue::fromVariant(value)})
        .toBool();
}

void THtmlDocument::write(const QString &html)
{
    run(QStringLiteral("document.open(); document.write(arg); document.close();"), html);
}

void THtmlDocument::focusWindow()
{
    run(QStringLiteral("window.focus();"));
}

void THtmlDocument::ScrollTo(int x, int y)
{
    run(QStringLiteral("window.scrollTo(arg[0], arg[1]);"), QJsonArray{x, y});
}

QPoint THtmlDocument::scrollPosition() const
{
    const QJsonArray xy =
        run(QStringLiteral("return [Math.round(window.scrollX), Math.round(window.scrollY)];"))
            .toArray();
    return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
}
