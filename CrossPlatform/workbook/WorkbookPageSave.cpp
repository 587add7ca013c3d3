/*
 * Writes a page into an XML element and reads it back. Flags and identifiers become attributes,
 * each palette a child element, and the page view adds its own content. Load depends on its order:
 * the page's number and settings come first, then the widgets if they are not built yet, the
 * palettes, the page size, the snapping and margins, and only then the items. The lock is read at
 * the start and applied at the end.
 */
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

namespace {

// A QDomElement is a handle to a shared node, so the returned element is the one now in the
// document, and later changes to it reach the file.
QDomElement AppendPaletteElement(QDomElement& element, const QString& name, ConfigurableToolBar* palette)
{
    QDomElement child = element.ownerDocument().createElement(name);
    palette->Save(child);
    element.appendChild(child);
    return child;
}

// An integer attribute other than 0; false when absent or not a number.
bool PageFlagAttribute(const QDomElement& element, const QString& name)
{
    return XmlIntAttributeOr(element, name, 0) != 0;
}

} // namespace

void WorkbookPage::Save(QDomElement& element)
{
    element.setAttribute(QStringLiteral("EUID"), mEUID.toString());
    // Written as 1 or 0, which PageFlagAttribute reads back as any number other than 0.
    element.setAttribute(QStringLiteral("Locked"), mLocked ? 1 : 0);
    element.setAttribute(QStringLiteral("PageID"), mPageNumber.GetNumber());
    element.setAttribute(QStringLiteral("SnapToGrid"), GetSnapToGrid() ? 1 : 0);
    element.setAttribute(QStringLiteral("SnapToGuides"), GetSnapToGuides() ? 1 : 0);
    element.setAttribute(QStringLiteral("EnableMargins"), GetEnableMargins() ? 1 : 0);
    XmlWriteBoolAttribute(element, QStringLiteral("ShowMasterPage"), mUseMasterPage);
    XmlWriteBoolAttribute(element, QStringLiteral("ShowAllPalettesChecked"), mAllPalettesChecked);
    // A palette that does not exist leaves no element, and Load leaves a palette without an
    // element as it is.
    if (mControlBar)
        AppendPaletteElement(element, QStringLiteral("PageControlBar"), mControlBar);
    if (DisplayPalette)
        AppendPaletteElement(element, QStringLiteral("PageDisplayPalette"), DisplayPalette);
    if (mToolPalette)
        AppendPaletteElement(element, QStringLiteral("PageToolPalette"), mToolPalette);
    if (PageView)
        PageView->Save(element);
}

// Can run on a fresh page or on one that has drawn a number and settings already; the old ones are
// released before those of the file are taken.
void WorkbookPage::Load(QDomElement& element)
{
    const bool locked = PageFlagAttribute(element, QStringLiteral("Locked"));
    // A page made outside the opening of a file gives up the number and settings it drew.
    ReleasePageSettings(true);
    mPageNumber = ZNumberedObjectID(XmlIntAttributeOr(element, QStringLiteral("PageID"), 0), PageNamespace);
    mEUID = QUuid(element.attribute(QStringLiteral("EUID")));
    // A missing or malformed attribute parses to a null identifier, and the page then gets a new
    // one.
    if (mEUID.isNull())
        mEUID = ZExperimentUIDManager::Instance().CreateUID();

    ZExperimentControl* control = ZExperimentControl::Instance();
    // A master page registers no number and makes no settings here; it only makes the settings
    // under its number active below.
    if (!mIsMasterPage) {
        // The file's name section lists the number already; a file without it still keeps later
        // pages' numbers above it.
        if (!ZNumberedObjectID::InUseNumbers().value(PageNamespace).contains(mPageNumber.GetNumber()))
            ZNumberedObjectID::AddLoadedNumber(PageNamespace, mPageNumber.GetNumber());
        // A file without this page's settings entry gives it a copy of the current ones.
        if (!control->HasSettings(mPageNumber.GetNumber()))
            control->CreateSettings(mPageNumber.GetNumber(), true);
        mSettingsMade = true;
    }
    control->SetActiveSettings(mPageNumber.GetNumber());
    if (mSettingsMade)
        SubscribeRunEvent(control->FindSettings(mPageNumber.GetNumber()));
    // A null grid means the form was not built yet. The palettes loaded below are made with it, so
    // this must come first.
    if (!gridLayout)
        InitializePage();

    // Matches the eight AdvanceProgressStep calls below. They stand outside the conditions, so a
    // missing element still advances the progress; a step added or removed must change this number
    // too.
    ProgressSteps progress(8);
    BeginProgressSteps(progress);
    // The three flags wait in locals until the scene exists, and are applied just before the items
    // load.
    const bool snapToGrid = PageFlagAttribute(element, QStringLiteral("SnapToGrid"));
    AdvanceProgressStep(progress);
    const bool snapToGuides = PageFlagAttribute(element, QStringLiteral("SnapToGuides"));
    AdvanceProgressStep(progress);
    const bool margins = PageFlagAttribute(element, QStringLiteral("EnableMargins"));
    AdvanceProgressStep(progress);
    XmlReadBoolAttribute(element, QStringLiteral("ShowMasterPage"), mUseMasterPage);
    XmlReadBoolAttribute(element, QStringLiteral("ShowAllPalettesChecked"), mAllPalettesChecked);
    AdvanceProgressStep(progress);
    QDomElement child = element.firstChildElement(QStringLiteral("PageControlBar"));
    if (!child.isNull() && mControlBar)
        mControlBar->Load(child);
    AdvanceProgressStep(progress);
    child = element.firstChildElement(QStringLiteral("PageDisplayPalette"));
    if (!child.isNull() && DisplayPalette)
        DisplayPalette->Load(child);
    AdvanceProgressStep(progress);
    child = element.firstChildElement(QStringLiteral("PageToolPalette"));
    if (!child.isNull() && mToolPalette) {
        mToolPalette->Load(child);
        // The event filter passes the palette's visibility on only while the page is visible, so a
        // page loaded out of sight needs it set here.
        if (mPlaceholder)
            mPlaceholder->setVisible(!mToolPalette->IsClosed());
    }
    AdvanceProgressStep(progress);
    // Cleared first, so a size from before the load does not survive a file without one.
    mCustomWidth = 0;
    mCustomHeight = 0;
    const QDomElement size = element.firstChildElement(QStringLiteral("PageSize"));
    double width = 0;
    double height = 0;
    // Both values go through locals and are taken together: an element with a Width but no Height
    // leaves both sizes at 0.
    if (XmlReadDoubleAttribute(size, QStringLiteral("Width"), width)
        && XmlReadDoubleAttribute(size, QStringLiteral("Height"), height)) {
        mCustomWidth = width;
        mCustomHeight = height;
    }
    // The items are placed against the page's own snapping and margins, not the defaults: a page
    // without margins would otherwise have its edge items pushed inwards at every opening.
    if (PageView)
        PageView->EnsureScene();
    SetSnapToGrid(snapToGrid);
    SetSnapToGuides(snapToGuides);
    SetEnableMargins(margins);
    if (PageView)
        PageView->Load(element);
    AdvanceProgressStep(progress);
    EndProgressSteps(progress);

    // Comes after the palettes have loaded, so the buttons reflect their restored state.
    UpdatePaletteButtons();
    // Last, so that everything above is loaded before the file's lock takes effect.
    SetLockPage(locked);
}
