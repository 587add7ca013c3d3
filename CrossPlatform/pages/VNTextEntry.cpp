#include "CrossPlatform/pages/VNTextEntry.h"
#include "CrossPlatform/pages/TextChangeRecorder.h"
#include "CrossPlatform/pages/TextEntryRegistry.h"
#include "CrossPlatform/pages/UndoTextEntryLink.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QFontInfo>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QSignalMapper>
#include <QTextDocument>
#include <QTimerEvent>

namespace {

const bool textEntryRegistered
    = NamedCreatorRegistry::Instance().Register(DisplayClassNames::TextEntryClass, &VNTextEntry::Create);

constexpr int LinkResolveDelayMs = 100;
constexpr int LinkBadgeSide = 24;
constexpr int MaxTextEntryMargin = 500;
constexpr int MaxTextEntryHtmlChars = int(ZTextItemWidget::MaxPasteBytes);

bool IsOpeningExperiment()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

} // namespace

VNTextEntry::VNTextEntry(QGraphicsItem* parent)
    : ZTextEditGraphicsItem(parent, false)
{
    if (mTextItem)
        mTextItem->SetFollowLegacyFonts(true);
    // Before any follower listens: the followers then read the changed text.
    connect(this, &ZTextEditGraphicsItem::TextChanged, this, [this] { mHtmlValid = false; });
    mMapper = new QSignalMapper(this);
    connect(mMapper, &QSignalMapper::mappedObject, this, &VNTextEntry::SlotTextChanged);
    connect(
        this, &ZTextEditGraphicsItem::CursorPositionChanged, this, &VNTextEntry::SlotCursorPositionChanged);
    connect(
        this, &ZTextEditGraphicsItem::AboutToShowContextMenu, this, &VNTextEntry::SlotAboutToShowContextMenu);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNTextEntry::UpdateAppearance);
    if (mTextItem)
        connect(mTextItem, &ZTextItemWidget::UndoRedoOccurred, this, &VNTextEntry::SlotUndoRedoOccurred);
    // While a file is opened, Load gives the name.
    if (!IsOpeningExperiment()) {
        mName = FreshName();
        TextEntryRegistry::Register(mName, this);
    }
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    if (mTextItem) {
        mOuterMargin = int(mTextItem->GetDocument()->documentMargin());
        mChangeRecorder = new TextChangeRecorder(mTextItem->GetDocument(), this);
    }
}

VNTextEntry::~VNTextEntry()
{
    mHostItem = nullptr;
    TextEntryRegistry::Unregister(mName, this);
    DetachLinks();
    // No other entry may keep this one, neither as a follower nor as one to link again.
    for (VNTextEntry* entry : TextEntryRegistry::Entries()) {
        for (QMap<QString, VNTextEntry*>* map : { &entry->mFollowers, &entry->mRememberedFollowers }) {
            for (auto it = map->begin(); it != map->end();)
                it = it.value() == this ? map->erase(it) : std::next(it);
        }
        if (entry->mLinkState == EntrySource && entry->mFollowers.isEmpty()
            && entry->mRememberedFollowers.isEmpty())
            entry->mLinkState = EntryUnlinked;
    }
}

QObject* VNTextEntry::Create()
{
    return new VNTextEntry;
}

QString VNTextEntry::FreshName()
{
    QString name;
    Namespaces::ZNamespaceFactory& factory = Namespaces::ZNamespaceFactory::Instance();
    // The name factory counts on; names of entries loaded from files may already hold its next ones.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        name = factory.MakeUniqueName(NamespaceKeys::TextEntryNamespace);
        // The application's factory knows the namespace; a bare one learns it here.
        if (name.isEmpty() && attempt == 0) {
            factory.RegisterNamespace(
                NamespaceKeys::TextEntryNamespace, ZResourceManager::GetString(10169), true);
            name = factory.MakeUniqueName(NamespaceKeys::TextEntryNamespace);
        }
        if (!TextEntryRegistry::Contains(name))
            break;
    }
    return name;
}

QList<VNTextEntry*> VNTextEntry::OtherEntries() const
{
    QList<VNTextEntry*> others;
    for (VNTextEntry* entry : TextEntryRegistry::Entries()) {
        if (entry && entry != this)
            others << entry;
    }
    return others;
}

QString VNTextEntry::SourceHtml(const VNTextEntry* source) const
{
    return source ? source->CurrentHtml() : QString();
}

QString VNTextEntry::CurrentHtml() const
{
    if (!mTextItem)
        return QString();
    const int revision = mTextItem->GetDocument()->revision();
    if (!mHtmlValid || revision != mHtmlRevision) {
        mHtml = mTextItem->ToHtml();
        mHtmlRevision = revision;
        mHtmlValid = true;
    }
    return mHtml;
}

ZListType VNTextEntry::GetLinkedValue() const
{
    QStringList names { ZResourceManager::GetString(10000) };
    for (auto it = TextEntryRegistry::Entries().cbegin(); it != TextEntryRegistry::Entries().cend(); ++it) {
        const VNTextEntry* entry = it.value();
        if (entry && entry != this && entry->isVisible() && entry->mLinkState != EntryFollower)
            names << it.key();
    }
    const int index = mSource ? names.indexOf(mSource->mName, 1) : -1;
    return ZListType(index > 0 ? index : 0, names);
}

void VNTextEntry::SetLinkedValue(const ZListType& value)
{
    VNTextEntry* newSource = nullptr;
    const int index = value.GetIndex();
    if (index > 0) {
        if (index >= value.GetNames().size())
            return;
        newSource = TextEntryRegistry::Find(value.GetNames().at(index));
        // Links never chain: a source follows nobody, a follower is followed by nobody.
        if (newSource == this || (newSource && newSource->mLinkState == EntryFollower)
            || (newSource && mLinkState == EntrySource)) {
            qWarning().noquote() << "VNTextEntry : link of" << mName << "to" << value.GetNames().at(index)
                                 << "refused; it would chain";
            return;
        }
    }
    ZUndoStack::Instance()->Push(new UndoTextEntryLink(this, mSource, newSource));
}

void VNTextEntry::SetLinkedEntry(VNTextEntry* newSource, VNTextEntry* oldSource)
{
    if (oldSource) {
        oldSource->mFollowers.remove(mName);
        disconnect(oldSource, nullptr, mMapper, nullptr);
        if (oldSource->mFollowers.isEmpty()) {
            oldSource->mLinkState = EntryUnlinked;
            emit oldSource->UpdateProperties(true);
        }
    }
    // A source left without being named as the old one must stop feeding this entry.
    if (mSource && mSource != newSource)
        disconnect(mSource, nullptr, mMapper, nullptr);
    if (newSource) {
        newSource->mLinkState = EntrySource;
        if (!newSource->mFollowers.contains(mName))
            newSource->mFollowers.insert(mName, this);
        mLinkState = EntryFollower;
        mMirroredSource = nullptr;
        TakeSourceText(newSource);
        connect(newSource, &ZTextEditGraphicsItem::TextChanged, mMapper, QOverload<>::of(&QSignalMapper::map),
            Qt::UniqueConnection);
        mMapper->setMapping(newSource, newSource);
        SetReadOnly(true);
        mSource = newSource;
        mLinkedName = newSource->mName;
        emit newSource->UpdateProperties(true);
    } else {
        mLinkState = EntryUnlinked;
        mSource = nullptr;
        mLinkedName.clear();
        SetHtml(QString());
        SetReadOnly(false);
    }
    for (VNTextEntry* entry : OtherEntries()) {
        if (entry != newSource)
            emit entry->ReinitializePropertyUI(entry, "LinkedValue", false);
    }
    update();
    emit UpdateProperties(true);
}

void VNTextEntry::SlotTextChanged(QObject* sender)
{
    if (auto* source = qobject_cast<VNTextEntry*>(sender))
        TakeSourceText(source);
}

void VNTextEntry::TakeSourceText(const VNTextEntry* source)
{
    if (!mTextItem || !mChangeRecorder)
        return;
    const TextChangeRecorder* changes = source ? source->mChangeRecorder : nullptr;
    const bool oneStepBehind = changes && mMirroredSource == source
        && mMirroredChanges + 1 == changes->GetChangeCount()
        && mOwnChangesAtMirror == mChangeRecorder->GetChangeCount();
    if (!oneStepBehind || !changes->CopyLastChange(mTextItem->GetDocument()))
        SetHtml(SourceHtml(source));
    mMirroredSource = changes ? source : nullptr;
    mMirroredChanges = changes ? changes->GetChangeCount() : -1;
    mOwnChangesAtMirror = mChangeRecorder->GetChangeCount();
}

void VNTextEntry::RefuseName(int titleId, int messageId)
{
    ZAskRequest request;
    request.mId = QStringLiteral("TextEntryNameRefused");
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(titleId);
    request.mText = ZResourceManager::GetString(messageId);
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
    emit UpdateProperty(this, "TextEntryName", false);
}

void VNTextEntry::SetTextEntryName(const QString& name)
{
    if (name.isEmpty()) {
        RefuseName(11032, 11033);
        return;
    }
    if (TextEntryRegistry::Contains(name)) {
        RefuseName(11035, 11036);
        return;
    }
    const QString oldName = mName;
    TextEntryRegistry::Unregister(oldName, this);
    mName = name;
    TextEntryRegistry::Register(mName, this);
    RenameInFollowerMaps(oldName);
}

void VNTextEntry::RenameInFollowerMaps(const QString& oldName)
{
    for (VNTextEntry* entry : OtherEntries()) {
        // Remembered links are found by name when this entry is shown again.
        for (QMap<QString, VNTextEntry*>* map : { &entry->mFollowers, &entry->mRememberedFollowers }) {
            if (map->value(oldName) == this) {
                map->remove(oldName);
                map->insert(mName, this);
            }
        }
        emit entry->ReinitializePropertyUI(entry, "LinkedValue", true);
    }
}

void VNTextEntry::DetachLinks()
{
    for (VNTextEntry* entry : OtherEntries()) {
        if (mLinkState == EntrySource && mFollowers.value(entry->mName) == entry) {
            mRememberedFollowers.insert(entry->mName, entry);
            mFollowers.remove(entry->mName);
            entry->SetLinkedEntry(nullptr, nullptr);
        } else if (mLinkState == EntryFollower && entry->mFollowers.value(mName) == this) {
            entry->mRememberedFollowers.insert(mName, this);
            entry->mFollowers.remove(mName);
            if (entry->mFollowers.isEmpty())
                entry->mLinkState = EntryUnlinked;
        }
        emit entry->ReinitializePropertyUI(entry, "LinkedValue", true);
    }
}

void VNTextEntry::hideEvent(QHideEvent* event)
{
    DetachLinks();
    ZTextEditGraphicsItem::hideEvent(event);
}

void VNTextEntry::showEvent(QShowEvent* event)
{
    ZTextEditGraphicsItem::showEvent(event);
    for (VNTextEntry* entry : OtherEntries())
        emit entry->ReinitializePropertyUI(entry, "LinkedValue", true);
    if (mLinkState == EntrySource) {
        const QMap<QString, VNTextEntry*> remembered = mRememberedFollowers;
        for (auto it = remembered.cbegin(); it != remembered.cend(); ++it) {
            mRememberedFollowers.remove(it.key());
            mFollowers.insert(it.key(), it.value());
            it.value()->SetLinkedEntry(this, nullptr);
        }
        emit ReinitializePropertyUI(this, "LinkedValue", true);
    } else if (mLinkState == EntryFollower) {
        for (VNTextEntry* entry : OtherEntries()) {
            if (entry->mRememberedFollowers.value(mName) == this) {
                entry->mRememberedFollowers.remove(mName);
                SetLinkedEntry(entry, nullptr);
            }
        }
    }
}

void VNTextEntry::SetFont(const QFont& font)
{
    QFont applied(font);
    const int pixels = QFontInfo(applied).pixelSize();
    if (pixels > 0) {
        applied.setPixelSize(pixels);
        ZTextEditGraphicsItem::SetFont(applied);
    }
    emit UpdateProperty(this, "Font", false);
}

void VNTextEntry::SlotCursorPositionChanged()
{
    emit UpdateProperty(this, "FontColor", false);
    emit UpdateProperty(this, "Font", false);
}

void VNTextEntry::SlotAboutToShowContextMenu(QMenu* contextMenu)
{
    VNTextEdit::AppendShiftEntries(contextMenu, this, false);
}

void VNTextEntry::SlotUndoRedoOccurred()
{
    emit UpdateProperties(false);
}

void VNTextEntry::UpdateAppearance()
{
    if (const IGUIAppearance* appearance = VelmarinAppearance::Instance())
        setFont(appearance->GetDisplayFont());
}

void VNTextEntry::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append(qMakePair(static_cast<QObject*>(this), false));
}

QString VNTextEntry::GetMetaData(QString propertyName)
{
    ZPropertyMetaData metaData(propertyName);
    metaData.SetCategory(ZResourceManager::GetString(11013));
    const bool titleFocused = mHostItem && mHostItem->IsTitleFocused();
    metaData.SetEnabled((mLinkState == EntryUnlinked || mLinkState == EntrySource) && !titleFocused);
    auto describe = [&metaData](int name, int tip, int whatsThis, int facing, const char* icon) {
        metaData.SetDisplayName(ZResourceManager::GetString(name));
        metaData.SetToolTip(ZResourceManager::GetString(tip));
        if (whatsThis)
            metaData.SetWhatsThis(ZResourceManager::GetString(whatsThis));
        metaData.SetFacing(facing);
        if (icon)
            metaData.SetIcon(QLatin1String(icon));
    };
    if (propertyName == QLatin1String("Font")) {
        describe(10772, 10773, 10774, 3, "display_Text.ico");
        metaData.SetUserControlledUndoCommand(true);
    } else if (propertyName == QLatin1String("FontColor")) {
        describe(10775, 10776, 0, 3, "textcolor.png");
        metaData.SetUserControlledUndoCommand(true);
    } else if (propertyName == QLatin1String("TextEntryName")) {
        describe(10760, 10761, 10762, 1, nullptr);
        metaData.SetUserControlledUndoCommand(true);
        metaData.SetEnabled(true);
    } else if (propertyName == QLatin1String("LinkedValue")) {
        describe(10763, 10764, 10765, 2, "XYGraphSynchronizeIndependentAxes.ico");
        metaData.SetEnabled(mLinkState != EntrySource);
    }
    return metaData.ToXml();
}

void VNTextEntry::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    ZTextEditGraphicsItem::paint(painter, option, widget);
    if (mLinkState != EntryFollower || !painter)
        return;
    const QIcon badge = ZImageIcon::Load(QStringLiteral("XYGraphSynchronizeIndependentAxes.ico"));
    if (badge.isNull())
        return;
    const QRectF bounds = rect();
    const QRect square(
        int(bounds.left()), int(bounds.bottom()) - LinkBadgeSide, LinkBadgeSide, LinkBadgeSide);
    badge.paint(painter, square, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

void VNTextEntry::Save(QDomElement& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("VNTextEntry"));
    element.setAttribute(QStringLiteral("CursorPosition"), TextCursor().position());
    element.setAttribute(QStringLiteral("HTML"), mTextItem ? mTextItem->ToHtml() : QString());
    element.setAttribute(QStringLiteral("ObjectName"), mName);
    element.setAttribute(QStringLiteral("OuterMargin"), mOuterMargin);
    // A link still waiting to be made keeps its name; a source that is gone leaves none.
    element.setAttribute(QStringLiteral("LinkedName"),
        mSource            ? mSource->mName
            : mLinkPending ? mLinkedName
                           : QString());
    parent.appendChild(element);
}

void VNTextEntry::Load(QDomElement& given)
{
    const QDomElement element = XmlOwnElement(given, QStringLiteral("VNTextEntry"));
    if (element.isNull() || !mTextItem)
        return;
    {
        const QSignalBlocker blocker(this);
        int cursorPosition = 0;
        XmlReadIntAttribute(element, QStringLiteral("CursorPosition"), cursorPosition);
        QString html = element.attribute(QStringLiteral("HTML"));
        if (html.size() > MaxTextEntryHtmlChars) {
            qWarning().noquote() << "VNTextEntry::Load : text of" << html.size() << "characters refused";
            html.clear();
        }
        TextEntryRegistry::Unregister(mName, this);
        QString name = element.attribute(QStringLiteral("ObjectName"));
        // A paste keeps the original registered: the copy takes a fresh name unless a file is opened.
        const VNTextEntry* holder = TextEntryRegistry::Find(name);
        if (name.isEmpty() || (holder && holder != this && !IsOpeningExperiment()))
            name = FreshName();
        mName = name;
        TextEntryRegistry::Register(mName, this);
        if (element.hasAttribute(QStringLiteral("OuterMargin"))) {
            int margin = 0;
            XmlReadIntAttribute(element, QStringLiteral("OuterMargin"), margin);
            mOuterMargin = qBound(0, margin, MaxTextEntryMargin);
            mTextItem->GetDocument()->setDocumentMargin(mOuterMargin);
        }
        SetHtml(html);
        QTextCursor cursor(mTextItem->GetDocument());
        cursor.setPosition(qBound(0, cursorPosition, mTextItem->GetDocument()->characterCount() - 1));
        mTextItem->SetTextCursor(cursor);
        mLinkedName = element.attribute(QStringLiteral("LinkedName"));
        if (!mLinkedName.isEmpty() && GetCurrentWorkspace()) {
            if (mResolveTimer >= 0)
                killTimer(mResolveTimer);
            mResolveTimer = startTimer(LinkResolveDelayMs, Qt::CoarseTimer);
            mLinkPending = true;
        }
    }
    emit UpdateProperties(true);
}

void VNTextEntry::timerEvent(QTimerEvent* event)
{
    if (!mLinkPending || event->timerId() != mResolveTimer) {
        ZTextEditGraphicsItem::timerEvent(event);
        return;
    }
    if (!GetCurrentWorkspace() || IsOpeningExperiment())
        return;
    mLinkPending = false;
    killTimer(mResolveTimer);
    mResolveTimer = -1;
    VNTextEntry* source = TextEntryRegistry::Find(mLinkedName);
    if (!source || source == this || source->mLinkState == EntryFollower || mLinkState == EntrySource) {
        if (source)
            qWarning().noquote() << "VNTextEntry : saved link of" << mName << "to" << mLinkedName
                                 << "refused; it would chain";
        return;
    }
    SetLinkedEntry(source, nullptr);
}
