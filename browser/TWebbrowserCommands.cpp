// The document's command target: the standard edit and zoom commands and the few commands of
// the browser's own group that the program runs.
#include "BrowserCommands.h"
#include "FindBar.h"
#include "HtmlDocument.h"
#include "TWebPage.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <array>
#include <cmath>

namespace {
// The five classic text sizes, smallest to largest, as zoom factors.
constexpr std::array<double, 5> TextSizeZoom{0.75, 0.9, 1.0, 1.2, 1.5};

int textSizeLevel(double zoom)
{
    int best = 2;
    for (int i = 0; i < int(TextSizeZoom.size()); ++i) {
        if (std::abs(TextSizeZoom[i] - zoom) < std::abs(TextSizeZoom[best] - zoom))
            best = i;
    }
    return best;
}
} // namespace

HRESULT TWebbrowser::ExecCommand(const QString &group, int commandId, int, const QVariant &in,
                                 QVariant *out)
{
    if (!group.isEmpty()) {
        if (group == CGID_WebBrowser && commandId == HTMLID_FIND) {
            findBar()->open();
            return ole::S_OK;
        }
        return ole::E_NOTIMPL;
    }
    switch (commandId) {
    case OLECMDID_CUT:
        m_page->triggerAction(QWebEnginePage::Cut);
        return ole::S_OK;
    case OLECMDID_COPY:
        m_page->triggerAction(QWebEnginePage::Copy);
        return ole::S_OK;
    case OLECMDID_PASTE:
        m_page->triggerAction(QWebEnginePage::Paste);
        return ole::S_OK;
    case OLECMDID_SELECTALL:
        // Done in the document, so it also works while the view has no keyboard focus.
        if (m_document)
            m_document->execCommand(QStringLiteral("selectAll"));
        return ole::S_OK;
    case OLECMDID_ZOOM: {
        bool isLevel = false;
        const int level = in.toInt(&isLevel);
        if (in.isValid() && !in.isNull() && isLevel && level >= 0 &&
            level < int(TextSizeZoom.size()))
            m_page->setZoomFactor(TextSizeZoom[std::size_t(level)]);
        if (out)
            *out = textSizeLevel(m_page->zoomFactor());
        return ole::S_OK;
    }
    default:
        return ole::E_NOTIMPL;
    }
}

FindBar *TWebbrowser::findBar()
{
    if (!m_findBar) {
        m_findBar = new FindBar(page(), m_border);
        // Above the page, in the frame around it.
        static_cast<QVBoxLayout *>(m_border->layout())->insertWidget(0, m_findBar);
    }
    return m_findBar;
}
