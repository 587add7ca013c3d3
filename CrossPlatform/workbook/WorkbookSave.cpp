/*
 * Writes the workbook into an XML element and rebuilds it from one. Load settles the page format
 * first, because the fonts depend on it, then counts the pages for the progress steps, makes the
 * master page and the ordinary pages, and finally chooses the page to show. ReadPageFormat may ask
 * the user about a small page of an old file, and Load warns when the file holds more pages than
 * are opened; both go through IUserAsker.
 */
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Shared by all workbooks; while it is null, DesktopArea asks Qt for the primary screen.
Workbook::DesktopAreaSource sDesktopAreaSource = nullptr;

constexpr int PagesCutTitleText = 61004;
constexpr int PagesCutText = 61005; // %1 the number of pages opened

// A page side of an old file: a number from 0 up, huge ones cut; false when it is no number.
bool ReadLegacyPageSide(const QDomElement& size, const QString& name, double& side)
{
    // The finite test has to come before the clamp, because std::clamp hands a NaN back unchanged.
    // A side of -20 is accepted and becomes 0.
    if (!XmlReadDoubleAttribute(size, name, side) || !std::isfinite(side))
        return false;
    side = std::clamp(side, 0.0, WorkbookPageContentView::MaxPageSide);
    return true;
}

// Whether an old file's small page is to become a fitted page: 10963 is "fit", 10962 keeps it.
bool AskFitLegacyPage()
{
    ZAskRequest request;
    request.mId = QStringLiteral("LegacyPageSize");
    request.mKind = ZAskKind::Question;
    request.mTitle = ZResourceManager::GetString(10961);
    request.mText
        = ZResourceManager::GetString(10959) + QStringLiteral("\n\n") + ZResourceManager::GetString(10960);
    // Yes stands for text 10963 and No for text 10962.
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    // Escape counts as No, which makes ReadPageFormat choose the custom format 5.
    request.mEscapeButton = ZAskButton::No;
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes;
}

// Tells the user that only the first pages of the file were opened, and that saving keeps only those.
void TellPagesCut()
{
    qWarning().noquote() << "Workbook::Load : the file lists more than" << Workbook::MaxLoadedPages
                         << "pages; the rest are dropped";
    ZAskRequest request;
    request.mId = QStringLiteral("WorkbookPagesCut");
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(PagesCutTitleText);
    request.mText = ZResourceManager::GetString(PagesCutText).arg(Workbook::MaxLoadedPages);
    IUserAsker::Instance().Ask(request);
}

} // namespace

void Workbook::SetDesktopAreaSource(DesktopAreaSource source)
{
    sDesktopAreaSource = source;
}

QRect Workbook::DesktopArea()
{
    if (sDesktopAreaSource)
        return sDesktopAreaSource();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the rectangle is empty; ReadPageFormat then finds no page small, as no side
    // is below 0, and asks nothing.
    return screen ? screen->availableGeometry() : QRect();
}

void Workbook::CreateMasterPageView()
{
    // Does nothing when a view exists already, so repeated calls keep the first one.
    if (!mMasterPage || mMasterPageView || !mMasterPage->GetPageContent())
        return;
    WorkbookPageContentView* own = mMasterPage->GetPageContent();
    auto* view = new WorkbookPageContentView(mMasterPage);
    view->setObjectName(QStringLiteral("MasterPageView"));
    view->hide();
    // Both views show one scene, so the master page's items exist once. The scene rectangle is set
    // on the view, so it is copied over separately.
    view->SetSceneDirect(own->EnsureScene());
    view->setSceneRect(own->sceneRect());
    mMasterPageView = view;
}

void Workbook::Save(QDomElement& element)
{
    element.setAttribute(QStringLiteral("PageFormat"), mPageFormat.GetIndex());
    // The legacy mark is written as true only while format 5 is in use: a legacy workbook switched
    // to format 2 is saved as an ordinary one.
    XmlWriteBoolAttribute(
        element, QStringLiteral("IsLegacyPageFormat"), mLegacyPageFormat && mPageFormat.GetIndex() == 5);
    element.setAttribute(QStringLiteral("CurrentPage"), currentIndex());
    const QScreen* screen = QGuiApplication::primaryScreen();
    element.setAttribute(QStringLiteral("WorkbookDpiX"), screen ? qRound(screen->physicalDotsPerInchX()) : 0);
    element.setAttribute(QStringLiteral("WorkbookDpiY"), screen ? qRound(screen->physicalDotsPerInchY()) : 0);
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    element.setAttribute(
        QStringLiteral("DefaultDisplayFontSize"), appearance ? appearance->GetFontSizeStep() : -1);

    QDomDocument document = element.ownerDocument();
    // A master page without a view writes no element, and Load then initialises a new one in its
    // place.
    if (mMasterPage && mMasterPageView) {
        QDomElement master = document.createElement(QStringLiteral("MasterPage"));
        mMasterPage->Save(master);
        element.appendChild(master);
    }
    for (int i = 0; i < count(); ++i) {
        WorkbookPage* page = GetPage(i);
        // The master page has its own element above and must not be written again as an ordinary
        // page.
        if (!page || page->IsMasterPage())
            continue;
        QDomElement child = document.createElement(QStringLiteral("WorkbookPage"));
        child.setAttribute(QStringLiteral("Name"), page->GetPageName());
        page->Save(child);
        element.appendChild(child);
    }
}

// Sets mPageFormat, mLegacyPageFormat and the custom page size, which is 0 by 0 unless the first
// page's size had to be used. It may stop for a question to the user.
void Workbook::ReadPageFormat(const QDomElement& element)
{
    mLegacyPageFormat = false;
    const bool hasFormat = element.hasAttribute(QStringLiteral("PageFormat"));
    bool stored = false;
    int format = 0;
    if (hasFormat) {
        // toInt gives 0 for text that is no number, which would pass as format 0; the stored flag
        // tells the two apart.
        format = element.attribute(QStringLiteral("PageFormat")).toInt(&stored);
        const QString legacy = element.attribute(QStringLiteral("IsLegacyPageFormat"));
        mLegacyPageFormat = legacy == QLatin1String("TRUE") || legacy == QLatin1String("1");
    } else {
        mLegacyPageFormat = true;
    }
    mCustomPageWidth = 0;
    mCustomPageHeight = 0;
    // Every page writes its size, so only an old file's page size decides the format: files without
    // a format, and legacy files of the custom format.
    if (stored && format >= 0 && format <= 4) {
        mPageFormat.SetIndex(format);
        return;
    }
    // The first page alone decides for the whole workbook; if either side is missing or
    // unreadable, format 0 is used.
    const QDomElement size = element.firstChildElement(QStringLiteral("WorkbookPage"))
                                 .firstChildElement(QStringLiteral("PageSize"));
    double width = 0;
    double height = 0;
    if (size.isNull() || !ReadLegacyPageSide(size, QStringLiteral("Width"), width)
        || !ReadLegacyPageSide(size, QStringLiteral("Height"), height)) {
        mPageFormat.SetIndex(0);
        return;
    }
    mCustomPageWidth = width;
    mCustomPageHeight = height;
    // Index 5 needs a sixth name in the list before it can be chosen. The size test keeps a second
    // load from appending the name again.
    if (mPageFormat.GetNames().size() <= 5)
        mPageFormat.Append(ZResourceManager::GetString(10941));
    const QRect desktop = DesktopArea();
    // Both sides must be under the limit: on a desktop of 1920 by 1040 the limits are 768 and 416,
    // so a page of 640 by 400 brings up the question, while one of 800 by 400 takes format 5
    // unasked.
    const bool small = width < desktop.width() / 2.5 && height < desktop.height() / 2.5;
    mPageFormat.SetIndex(small && AskFitLegacyPage() ? 0 : 5);
}

void Workbook::Load(QDomElement& element)
{
    ReadPageFormat(element);
    const int current = XmlIntAttributeOr(element, QStringLiteral("CurrentPage"), 0);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance()) {
        appearance->SetLegacyFonts(mLegacyPageFormat && mPageFormat.GetIndex() == 5, false);
        bool ok = false;
        const int fontSize = element.attribute(QStringLiteral("DefaultDisplayFontSize")).toInt(&ok);
        // A missing or unreadable attribute clears ok, and the -1 that Save writes without an
        // appearance fails the range test; either way the present step stays.
        if (!mLegacyPageFormat && ok && fontSize >= 0 && fontSize < VelmarinAppearance::FontSizeStepCount)
            appearance->SetFontSizeStep(fontSize);
    }

    int pages = 0;
    bool cut = false;
    for (QDomElement child = element.firstChildElement(QStringLiteral("WorkbookPage")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("WorkbookPage"))) {
        // Set only when another page element follows the last one allowed, so a file with exactly
        // MaxLoadedPages pages brings no warning.
        cut = pages == MaxLoadedPages;
        if (cut)
            break;
        ++pages;
    }
    // The extra step is for the master page.
    ProgressSteps progress(pages + 1);
    BeginProgressSteps(progress);

    CreateMasterPage();
    QDomElement master = element.firstChildElement(QStringLiteral("MasterPage"));
    if (!master.isNull()) {
        mMasterPage->Load(master);
        CreateMasterPageView();
    } else {
        mMasterPage->InitializePage();
    }
    AdvanceProgressStep(progress);

    int made = 0;
    // Stops at the number counted above, so the pages made match the progress steps and a cut file
    // loads only its first pages.
    for (QDomElement child = element.firstChildElement(QStringLiteral("WorkbookPage"));
         !child.isNull() && made < pages; child = child.nextSiblingElement(QStringLiteral("WorkbookPage"))) {
        ++made;
        const QString name = child.attribute(QStringLiteral("Name"));
        WorkbookPage* page = CreatePage();
        insertTab(count(), page, TabTextFor(name));
        page->SetPageName(name);
        page->Load(child);
        AdvanceProgressStep(progress);
    }
    // A file without pages (or without a workbook) still opens on one: an ordinary page always stays.
    if (count() == 0) {
        WorkbookPage* page = CreatePage();
        addTab(page, TabTextFor(page->GetPageName()));
    }
    EndProgressSteps(progress);
    // The warning waits until the progress steps have ended and the pages are in place.
    if (cut)
        TellPagesCut();

    const bool openOnSaved = ZSettings().ReadBool(QStringLiteral("OpenOnSavedPage"), false);
    // The saved index comes from the file and may point past the pages opened: 7 in a workbook of
    // five tabs opens the first page.
    setCurrentIndex(openOnSaved && current >= 0 && current < count() ? current : 0);
    mTabBar->HideInactiveTabButtons();
    // The page shown is the active one, whichever page was made last: its palette opens the page tools,
    // its view maps the pop-ups and the selection frames, its settings record.
    UpdateActivePage();
}
