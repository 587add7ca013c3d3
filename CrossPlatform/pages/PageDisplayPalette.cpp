/*
 * Fills a page's palette with draggable entries for display kinds and turns what the user does
 * with them into requests to add a display. BuildPalette reads the kinds from
 * DisplayPluginDatabase, filters them by page and puts the sorted entries into a tool bar inside a
 * scroll area. A drag runs from mItemMapper through SignalStartDrag to SlotStartDrag, which has
 * CreateDragData pack the kind; double clicks and dropped tokens pass through AddPaletteItem and
 * leave as SignalAddPaletteItem. Building, filtering, saving and loading share the list mEntries,
 * whose order also decides how Load matches elements of equal name.
 */
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/PageDisplayPaletteItem.h"
#include "CrossPlatform/pages/PageDisplayPaletteItemWidgetAction.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDrag>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalMapper>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The setting that lets the user hide a display type from the palette; empty for types without one.
QString ShowSettingOfType(int type)
{
    // The index is the display type, so the order is fixed and the null at 13 must stay to keep
    // the later names in place: type 14 gives "ShowTextBox". Type 13, negative types and types
    // above 17 give an empty string.
    static const char* const keys[]
        = { "ShowGraph", "ShowTable", "ShowTrialTable", "ShowDigits", "ShowScope", "ShowFFT", "ShowMeter",
              "ShowBarMeter", "ShowHistogram", "ShowCircuit", "ShowVideoAnalysis", "ShowImage", "ShowMovie",
              nullptr, "ShowTextBox", "ShowTextEntryBox", "ShowSpeaker", "ShowPlaceHolder" };
    if (type < 0 || type >= int(sizeof(keys) / sizeof(keys[0])) || !keys[type])
        return QString();
    return QLatin1String(keys[type]);
}

} // namespace

PageDisplayPalette::PageDisplayPalette(QWidget* parent)
    : ConfigurableToolBar(parent)
{
    setupUi(this);
    ConfigurableToolBar::SetupTitleBar();
    // The mapper has to exist before BuildPalette, which hands it to the entries and connects its
    // signal.
    mItemMapper = new QSignalMapper(this);
    if (MainLayout)
        BuildPalette();
}

PageDisplayPalette::~PageDisplayPalette() = default;

QString PageDisplayPalette::GetVisibilityToolTip() const
{
    return ZResourceManager::GetString(13515);
}

void PageDisplayPalette::SetupTitleBar()
{
    setupUi(this);
    ConfigurableToolBar::SetupTitleBar();
    mItemMapper = new QSignalMapper(this);
    if (MainLayout)
        BuildPalette();
}

void PageDisplayPalette::BuildPalette()
{
    // Labels are shown when the setting has never been stored. The key has to match the stored one
    // letter for letter.
    const bool showLabels = ZSettings().value(QStringLiteral("DisplayLables"), true).toBool();
    mToolBar = new QToolBar(this);
    mToolBar->setFloatable(false);
    mToolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mToolBar->setOrientation(Qt::Vertical);
    if (TitleFrameLabel) {
        TitleFrameLabel->setVisible(showLabels);
        TitleFrameLabel->setText(ZResourceManager::GetString(10015));
    }

    const DisplayPluginDatabase* registry = DisplayPluginDatabase::Instance();
    for (int c = 0; c < registry->GetCategoryCount(); ++c) {
        DisplayPluginCategory category;
        registry->GetCategory(c, category);
        if (category.mId == DisplayPluginDatabase::InternalCategoryId)
            continue;
        for (const DisplayPluginInfo& kind : category.mDisplays) {
            // Both page filters need mPage. While it is null, kinds of either sort are kept.
            if (mPage && mPage->IsMasterPage() && !kind.mOnMasterPage)
                continue;
            if (mPage && !mPage->IsMasterPage() && kind.mDisplayType == 18)
                continue;
            auto* entry = new PageDisplayPaletteItemWidgetAction(mToolBar, this, mItemMapper, kind.mLabel,
                kind.mIconPath, kind.mClassName, showLabels, kind.mDisplayType);
            entry->setIcon(ZImageIcon::LoadPath(kind.mIconPath));
            entry->setText(kind.mLabel);
            entry->setObjectName(kind.mObjectName);
            entry->setToolTip(kind.mToolTip);
            // Comes after setText and setIcon because it passes on the entry's current text and
            // icon.
            AddConfigurableObject(entry, entry->text(), entry->icon());
            mEntries.append(entry);
        }
    }

    // A palette built while a file opens waits for the file's visibility.
    const IWorkspace* workspace = GetCurrentWorkspace();
    // Without a workspace the settings apply as well. A type for which ShowSettingOfType returns
    // an empty string starts out hidden; a type whose key was never stored starts out shown.
    if (!workspace || !workspace->IsLoadingExperiment()) {
        ZSettings settings;
        for (PageDisplayPaletteItemWidgetAction* entry : mEntries) {
            const QString key = ShowSettingOfType(entry->GetDisplayType());
            entry->setVisible(!key.isEmpty() && settings.value(key, true).toBool());
        }
    }
    // Sorting comes before addAction because the tool bar shows its actions in the order they were
    // added. The sort is stable, so entries of equal type keep their registry order: types 5, 0, 5
    // become 0, 5, 5 with the two fives in their former order.
    std::stable_sort(mEntries.begin(), mEntries.end(),
        [](const PageDisplayPaletteItemWidgetAction* a, const PageDisplayPaletteItemWidgetAction* b) {
            return a->GetDisplayType() < b->GetDisplayType();
        });
    for (PageDisplayPaletteItemWidgetAction* entry : mEntries)
        mToolBar->addAction(entry);
    // The entries keep their full height inside a scroll area: where the page is too short for them
    // all, a scroll bar reaches the rest instead of cutting them off.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("PaletteEntries"));
    auto* entries = new QVBoxLayout(holder);
    entries->setSpacing(0);
    entries->setContentsMargins(5, 5, 5, 0);
    entries->setAlignment(Qt::AlignHCenter);
    entries->addWidget(mToolBar);
    entries->addStretch(1);
    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("PaletteScrollArea"));
    mScrollArea->setFrameShape(QFrame::NoFrame);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mScrollArea->setWidgetResizable(true);
    mScrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The scroll area takes ownership of holder, which was made without a parent. The holder's
    // layout is set before this call, as QScrollArea requires for the widget to show properly.
    mScrollArea->setWidget(holder);
    MainLayout->addWidget(mScrollArea, 1);
    // The filter goes in after the entries were added, so their ActionAdded events did not pass
    // through it; hence the direct FitEntries call that follows.
    mToolBar->installEventFilter(this);
    FitEntries();

    // The mapper's signal is relayed through the palette's own signal, so other objects can also
    // learn that a drag starts.
    connect(mItemMapper, &QSignalMapper::mappedObject, this, &PageDisplayPalette::SignalStartDrag);
    connect(this, &PageDisplayPalette::SignalStartDrag, this, &PageDisplayPalette::SlotStartDrag);
}

void PageDisplayPalette::FitEntries()
{
    if (!mToolBar || !mScrollArea)
        return;
    const QSize wanted = mToolBar->sizeHint();
    // The minimum size stops the resizable scroll area from squeezing the tool bar; a viewport
    // shorter than this scrolls instead.
    mToolBar->setMinimumSize(wanted);
    // Room for the scroll bar beside the entries, so that it never covers their labels.
    const int margins = 10;
    // The 10 is the left and right margin of 5 each that BuildPalette sets around the tool bar, so
    // the two must change together. A hint 60 wide and a scroll bar of 15 give 60 + 10 + 15 = 85.
    // The horizontal scroll bar is switched off, so a narrower area would cut entries off.
    mScrollArea->setMinimumWidth(
        wanted.width() + margins + mScrollArea->verticalScrollBar()->sizeHint().width());
}

bool PageDisplayPalette::eventFilter(QObject* watched, QEvent* event)
{
    // The events are only observed and still go on to the base class. The refit is queued with
    // this palette as its context, so Qt drops a pending call if the palette is destroyed first.
    if (watched == mToolBar) {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
        case QEvent::LayoutRequest:
            // After the tool bar laid out its changed entries.
            QMetaObject::invokeMethod(
                this, [this] { FitEntries(); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return ConfigurableToolBar::eventFilter(watched, event);
}

void PageDisplayPalette::ShowOnlyCategory(int categoryId)
{
    const DisplayPluginDatabase* registry = DisplayPluginDatabase::Instance();
    for (PageDisplayPaletteItemWidgetAction* entry : mEntries) {
        int category = 0;
        // The category counts only when the lookup succeeded, so an entry the registry cannot
        // place is hidden. This replaces whatever visibility the settings or Load had given the
        // entries.
        entry->setVisible(
            registry->FindCategoryOfDisplay(entry->GetGuid(), category) && category == categoryId);
    }
}

// The caller owns the returned object. Display kinds are searched before page layouts, and on a
// null return pixmap is left untouched. Images are fitted into 32 by 32 with their proportions
// kept, so 64 by 48 becomes 32 by 24.
QMimeData* PageDisplayPalette::CreateDragData(const QString& guid, QPixmap& pixmap)
{
    const DisplayPluginDatabase* registry = DisplayPluginDatabase::Instance();
    DisplayPluginInfo kind;
    DisplayPageTemplate layout;
    auto* mime = new QMimeData;
    mime->setText(guid);
    if (registry->FindDisplay(guid, kind)) {
        pixmap = QPixmap(kind.mIconPath).scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation);
        kind.ToMimeData(*mime);
    } else if (registry->FindPageTemplate(guid, layout)) {
        pixmap = QPixmap(layout.mImagePath).scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation);
        layout.ToMimeData(*mime);
    } else {
        delete mime;
        return nullptr;
    }
    return mime;
}

void PageDisplayPalette::SetEntryDropsAccepted(bool accepted)
{
    for (PageDisplayPaletteItemWidgetAction* entry : mEntries) {
        if (PageDisplayPaletteItem* item = entry->GetItem())
            item->setAcceptDrops(accepted);
    }
}

void PageDisplayPalette::SlotStartDrag(QObject* widget)
{
    auto* item = qobject_cast<PageDisplayPaletteItem*>(widget);
    if (!item || item->mGuid.isEmpty())
        return;
    QPixmap pixmap;
    QMimeData* mime = CreateDragData(item->mGuid, pixmap);
    if (!mime)
        return;
    // Until ExecDrag returns, the entries take no drops, so the dragged entry cannot land on the
    // palette itself.
    SetEntryDropsAccepted(false);
    auto* drag = new QDrag(item);
    // The drag takes ownership of the mime data, so it is not deleted here.
    drag->setMimeData(mime);
    if (!pixmap.isNull())
        drag->setPixmap(pixmap);
    IUserAsker::Instance().ExecDrag(drag, Qt::MoveAction, Qt::MoveAction);
    drag->deleteLater();
    SetEntryDropsAccepted(true);
    // The mouse release that ends a drag goes to the drag and not to the item, so
    // mouseReleaseEvent cannot be relied on to clear these. A leftover mPressed would let a later
    // move with the left button down start another drag.
    item->mHighlighted = false;
    item->mPressed = false;
    item->update();
}

// An identifier that names neither a kind nor a layout is dropped without a signal. The display
// data lives on this stack frame, so receivers must read what they need during the emit.
void PageDisplayPalette::AddPaletteItem(const QString& guid, const QMimeData& tokenData)
{
    const DisplayPluginDatabase* registry = DisplayPluginDatabase::Instance();
    QMimeData display;
    display.setText(guid);
    DisplayPluginInfo kind;
    DisplayPageTemplate layout;
    if (registry->FindDisplay(guid, kind))
        kind.ToMimeData(display);
    else if (registry->FindPageTemplate(guid, layout))
        layout.ToMimeData(display);
    else
        return;
    emit SignalAddPaletteItem(display, tokenData);
}

void PageDisplayPalette::SlotItemDoubleClicked(const QString& GUID)
{
    AddPaletteItem(GUID, QMimeData());
}

void PageDisplayPalette::SlotDataTokenDragged(const QString& GUID, const QMimeData& tokenData)
{
    AddPaletteItem(GUID, tokenData);
}

void PageDisplayPalette::Save(QDomElement& element)
{
    ConfigurableToolBar::Save(element);
    QDomDocument document = element.ownerDocument();
    for (PageDisplayPaletteItemWidgetAction* entry : mEntries) {
        QDomElement child = document.createElement(entry->objectName());
        // For an action, isVisible is its own flag and not whether it is on screen, so the choice
        // is saved correctly while the palette is hidden.
        XmlWriteBoolAttribute(child, QStringLiteral("Visible"), entry->isVisible());
        element.appendChild(child);
    }
}

void PageDisplayPalette::Load(QDomElement& element)
{
    ConfigurableToolBar::Load(element);
    ProgressSteps progress(mEntries.size());
    BeginProgressSteps(progress);
    // Entries sharing an object name (the FFT and the histogram, the table and the bar meter) take
    // that name's elements in turn, each its own.
    QHash<QString, QDomElement> next;
    for (PageDisplayPaletteItemWidgetAction* entry : mEntries) {
        const QString name = entry->objectName();
        auto found = next.find(name);
        // With two entries and two elements of one name, the first entry takes the first element
        // and the second its next sibling. This relies on Save writing in mEntries order. A third
        // entry would get a null element and keep its visibility.
        QDomElement child
            = found == next.end() ? element.firstChildElement(name) : found->nextSiblingElement(name);
        if (!child.isNull()) {
            bool visible = true;
            XmlReadBoolAttribute(child, QStringLiteral("Visible"), visible);
            entry->setVisible(visible);
        }
        // Null elements are remembered too: the next sibling of a null element is null again, so
        // later entries of that name do not start over at the first one.
        next.insert(name, child);
        AdvanceProgressStep(progress);
    }
    EndProgressSteps(progress);
    setAttribute(Qt::WA_PendingResizeEvent, false);
}
