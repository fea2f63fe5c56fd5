// The browser host: its fixed answers, its options, binding and the two programming errors.
#include "QuorvaneError.h"
#include "TWebbrowser.h"
#include "UContainer.h"

#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Stands in for an interface pointer the control passes; never dereferenced.
IUnknown *const Dummy = reinterpret_cast<IUnknown *>(std::uintptr_t(0x10));

struct Answer
{
    const char *method;
    std::function<HRESULT(TNulWBContainer &)> call;
    HRESULT expected;
};

// Methods whose answers are the same for both container classes.
const std::vector<Answer> &sharedAnswers()
{
    static const std::vector<Answer> answers = {
        {"ShowUI", [](TNulWBContainer &c) { return c.ShowUI(0, Dummy, Dummy, Dummy, Dummy); },
         ole::S_OK},
        {"HideUI", [](TNulWBContainer &c) { return c.HideUI(); }, ole::S_OK},
        {"UpdateUI", [](TNulWBContainer &c) { return c.UpdateUI(); }, ole::S_OK},
        {"EnableModeless", [](TNulWBContainer &c) { return c.EnableModeless(true); }, ole::S_OK},
        {"OnDocWindowActivate", [](TNulWBContainer &c) { return c.OnDocWindowActivate(true); },
         ole::S_OK},
        {"OnFrameWindowActivate", [](TNulWBContainer &c) { return c.OnFrameWindowActivate(false); },
         ole::S_OK},
        {"ResizeBorder", [](TNulWBContainer &c) { return c.ResizeBorder({}, Dummy, true); },
         ole::S_FALSE},
        {"TranslateAccelerator",
         [](TNulWBContainer &c) { return c.TranslateAccelerator(nullptr, QString(), 0); },
         ole::S_FALSE},
        {"GetOptionKeyPath",
         [](TNulWBContainer &c) {
             QString key = QStringLiteral("untouched");
             const HRESULT hr = c.GetOptionKeyPath(&key, 0);
             return key == QLatin1String("untouched") ? hr : HRESULT(-99);
         },
         ole::E_FAIL},
        {"GetDropTarget",
         [](TNulWBContainer &c) {
             IUnknown *out = Dummy;
             const HRESULT hr = c.GetDropTarget(Dummy, &out);
             return out == nullptr ? hr : HRESULT(-99);
         },
         ole::E_FAIL},
        {"GetExternal",
         [](TNulWBContainer &c) {
             IUnknown *out = Dummy;
             const HRESULT hr = c.GetExternal(&out);
             return out == nullptr ? hr : HRESULT(-99);
         },
         ole::E_FAIL},
        {"TranslateUrl",
         [](TNulWBContainer &c) {
             QString out = QStringLiteral("untouched");
             const HRESULT hr = c.TranslateUrl(0, QStringLiteral("http://a.test/"), &out);
             return out == QLatin1String("untouched") ? hr : HRESULT(-99);
         },
         ole::E_FAIL},
        {"FilterDataObject",
         [](TNulWBContainer &c) {
             IUnknown *out = Dummy;
             const HRESULT hr = c.FilterDataObject(Dummy, &out);
             return out == nullptr ? hr : HRESULT(-99);
         },
         ole::S_FALSE},
        {"SaveObject", [](TNulWBContainer &c) { return c.SaveObject(); }, ole::S_OK},
        {"GetMoniker",
         [](TNulWBContainer &c) {
             IUnknown *out = Dummy;
             const HRESULT hr = c.GetMoniker(0, 0, &out);
             return out == nullptr ? hr : HRESULT(-99);
         },
         ole::E_NOTIMPL},
        {"GetContainer",
         [](TNulWBContainer &c) {
             IUnknown *out = Dummy;
             const HRESULT hr = c.GetContainer(&out);
             return out == nullptr ? hr : HRESULT(-99);
         },
         ole::E_NOINTERFACE},
        {"ShowObject", [](TNulWBContainer &c) { return c.ShowObject(); }, ole::S_OK},
        {"OnShowWindow", [](TNulWBContainer &c) { return c.OnShowWindow(true); }, ole::S_OK},
        {"RequestNewObjectLayout", [](TNulWBContainer &c) { return c.RequestNewObjectLayout(); },
         ole::E_NOTIMPL},
        {"AddRef", [](TNulWBContainer &c) { return HRESULT(c.AddRef()); }, -1},
        {"Release", [](TNulWBContainer &c) { return HRESULT(c.Release()); }, -1},
    };
    return answers;
}

// A control that offers no IOleObject.
class BrowserWithoutOleObject : public TWebbrowser
{
public:
    HRESULT QueryInterface(const QString &iid, void **object) override
    {
        if (iid == IID_IOleObject) {
            *object = nullptr;
            return ole::E_NOINTERFACE;
        }
        return TWebbrowser::QueryInterface(iid, object);
    }
};

// A client site that is not the container's own.
class ForeignSite : public TNulWBContainer
{
public:
    using TNulWBContainer::TNulWBContainer;
};

std::u16string hostCss(const DOCHOSTUIINFO &info)
{
    return info.pchHostCss ? std::u16string(info.pchHostCss) : std::u16string(u"<null>");
}

} // namespace

TEST(Container, FixedAnswersAreTheSameForBothClasses)
{
    TWebbrowser browser;
    TNulWBContainer nul(&browser);
    TWBContainer full(&browser);
    for (const Answer &answer : sharedAnswers()) {
        EXPECT_EQ(answer.call(nul), answer.expected) << "TNulWBContainer::" << answer.method;
        EXPECT_EQ(answer.call(full), answer.expected) << "TWBContainer::" << answer.method;
    }
}

TEST(Container, QueryInterfaceAnswersItsThreeInterfacesOnly)
{
    TWebbrowser browser;
    TWBContainer container(&browser);
    void *object = nullptr;
    EXPECT_EQ(container.QueryInterface(IID_IUnknown, &object), ole::S_OK);
    EXPECT_EQ(object, static_cast<IOleClientSite *>(&container));
    EXPECT_EQ(container.QueryInterface(IID_IOleClientSite, &object), ole::S_OK);
    EXPECT_EQ(object, static_cast<IOleClientSite *>(&container));
    EXPECT_EQ(container.QueryInterface(IID_IDocHostUIHandler, &object), ole::S_OK);
    ASSERT_EQ(object, static_cast<IDocHostUIHandler *>(&container));
    // Every route reaches the overridden answers.
    EXPECT_EQ(static_cast<IDocHostUIHandler *>(object)->ShowContextMenu(0, {}, nullptr, nullptr),
              ole::S_FALSE);
    object = &browser;
    EXPECT_EQ(container.QueryInterface(IID_IOleObject, &object), ole::E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST(Container, NulHostLeavesTheHostInfoRecordAsPassed)
{
    TWebbrowser browser;
    TNulWBContainer container(&browser);
    DOCHOSTUIINFO info;
    info.cbSize = 7;
    info.dwFlags = 0x1234;
    EXPECT_EQ(container.GetHostInfo(&info), ole::S_OK);
    EXPECT_EQ(info.cbSize, 7u);
    EXPECT_EQ(info.dwFlags, 0x1234u);
    EXPECT_EQ(info.pchHostCss, nullptr);
    EXPECT_EQ(container.ShowContextMenu(0, {}, nullptr, nullptr), ole::S_FALSE);
}

TEST(Container, HostInfoReflectsTheOptions)
{
    TWebbrowser browser;
    TWBContainer container(&browser);

    DOCHOSTUIINFO info;
    info.dwFlags = 0xFFFF;
    info.dwDoubleClick = 3;
    ASSERT_EQ(container.GetHostInfo(&info), ole::S_OK);
    EXPECT_EQ(info.cbSize, sizeof(DOCHOSTUIINFO));
    EXPECT_EQ(info.dwFlags, 0u) << "defaults set no flag (no theme service here)";
    EXPECT_EQ(info.dwDoubleClick, 0u);
    EXPECT_EQ(info.pchHostNS, nullptr);
    ASSERT_NE(info.pchHostCss, nullptr) << "an empty sheet still yields the terminator";
    EXPECT_EQ(hostCss(info), u"");
    TaskMemFree(info.pchHostCss);

    container.ScrollBarsVisible = false;
    container.BorderVisible = false;
    container.TextSelectable = false;
    container.HostStyleSheet = "body { color: red } /* \xc3\xa9 */";
    info = DOCHOSTUIINFO{};
    ASSERT_EQ(container.GetHostInfo(&info), ole::S_OK);
    EXPECT_EQ(info.dwFlags,
              DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_DIALOG);
    EXPECT_EQ(hostCss(info), u"body { color: red } /* \u00e9 */");
    TaskMemFree(info.pchHostCss);
}

TEST(Container, ExhaustedTaskAllocatorAnswersFailWithoutThrowing)
{
    TWebbrowser browser;
    TWBContainer container(&browser);
    SetTaskAllocator([](std::size_t) -> void * { return nullptr; });
    DOCHOSTUIINFO info;
    HRESULT hr = ole::S_OK;
    EXPECT_NO_THROW(hr = container.GetHostInfo(&info));
    SetTaskAllocator(nullptr);
    EXPECT_EQ(hr, ole::E_FAIL);
    EXPECT_EQ(info.pchHostCss, nullptr);
}

TEST(Container, ContextMenuFollowsCustomMenuOption)
{
    TWebbrowser browser;
    TWBContainer container(&browser);
    EXPECT_EQ(container.ShowContextMenu(0, {}, nullptr, nullptr), ole::S_FALSE);

    container.CustomMenuEnabled = true;
    EXPECT_EQ(container.ShowContextMenu(0, {10, 10}, nullptr, nullptr), ole::S_OK)
        << "no popup assigned: still no menu of the control's own";

    QMenu popup;
    popup.addAction(QStringLiteral("Custom"));
    browser.setPopupMenu(&popup);
    EXPECT_EQ(container.ShowContextMenu(0, {20, 30}, nullptr, nullptr), ole::S_OK);
    EXPECT_TRUE(popup.isVisible());
    popup.hide();
}

TEST(Container, BindingMakesItTheBrowsersClientSite)
{
    TWebbrowser first;
    TWBContainer container(&first);
    EXPECT_EQ(container.BoundBrowser(), &first);
    EXPECT_EQ(first.clientSite(), container.ClientSite());
    IOleClientSite *site = nullptr;
    EXPECT_EQ(first.GetClientSite(&site), ole::S_OK);
    EXPECT_EQ(site, container.ClientSite());
}

TEST(Container, RebindSharesTheOneObjectAndResetsOptions)
{
    TWebbrowser first;
    TWebbrowser second;
    TWBContainer container(&first);
    container.CustomMenuEnabled = true;
    container.ScrollBarsVisible = false;
    container.BorderVisible = false;
    container.TextSelectable = false;
    container.HostStyleSheet = "p {}";

    container.Rebind(&second);
    EXPECT_EQ(container.BoundBrowser(), &second);
    EXPECT_EQ(second.clientSite(), container.ClientSite());
    EXPECT_EQ(first.clientSite(), container.ClientSite()) << "earlier tabs keep the site";
    EXPECT_FALSE(container.CustomMenuEnabled);
    EXPECT_TRUE(container.ScrollBarsVisible);
    EXPECT_TRUE(container.BorderVisible);
    EXPECT_TRUE(container.TextSelectable);
    EXPECT_TRUE(container.HostStyleSheet.isEmpty());
}

TEST(Container, DestroyingDetachesEveryBrowserStillAlive)
{
    TWebbrowser kept;
    auto *closedTab = new TWebbrowser;
    {
        TWBContainer container(&kept);
        container.Rebind(closedTab);
        delete closedTab; // a tab closed while the container lives on
    }
    EXPECT_EQ(kept.clientSite(), nullptr);
}

TEST(Container, ProgrammingErrorsAreAssertionFailuresNamingTheUnit)
{
    auto expectAssertion = [](const std::function<void()> &action) {
        try {
            action();
            ADD_FAILURE() << "no assertion failure";
        } catch (const QuorvaneError &e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("Assertion failure (UContainer\\UNulContainer, line ")))
                << e.message().toStdString();
        }
    };
    expectAssertion([] { TNulWBContainer container(nullptr); });
    expectAssertion([] { TWBContainer container(nullptr); });

    TWebbrowser browser;
    TWBContainer container(&browser);
    expectAssertion([&] { container.Rebind(nullptr); });
    ForeignSite foreign(&browser);
    expectAssertion([&] { container.AttachClientSite(foreign.ClientSite()); });
    EXPECT_NO_THROW(container.AttachClientSite(nullptr));
    EXPECT_EQ(browser.clientSite(), nullptr);
}

TEST(Container, BrowserWithoutOleObjectIsRefused)
{
    BrowserWithoutOleObject browser;
    try {
        TWBContainer container(&browser);
        FAIL() << "the container was built";
    } catch (const QuorvaneError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Browser's Default interface does not support "
                                              "IOleObject"));
    }
    EXPECT_EQ(browser.clientSite(), nullptr);
}
