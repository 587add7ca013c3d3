/*
 * Refreshes and tears down one interface's drawing, whose port entries are raw pointers that stay
 * good only from one layout to the next. Relayout collects the layout inputs, keeps or rebuilds
 * the entries by comparing them, and then passes the port rectangles to the expansion panel. A
 * walk over the entries raises mWalkDepth, and a layout asked for meanwhile is queued to the event
 * loop, where several requests merge into one. Sub-ports and analog pseudo-interfaces are deleted
 * here, while the port entries in the record's own vector go only through DeleteEntries.
 */
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"

#include "CrossPlatform/hardwaresetup/DrawingIcons.h"
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/hardwaresetup/FadingLabel.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "CrossPlatform/sensortools/SensorIconLabel.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QDebug>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <algorithm>

namespace {

constexpr int FlashMs = 600;
constexpr int SpreadGap = 9;
// Spreading ends long before this in any real row; it only bounds rectangles that keep colliding.
constexpr int MaxSpreadPasses = 10000;

} // namespace

InterfaceDrawingWidget::InterfaceDrawingWidget(SetupInterfaceInfo* record, QWidget* parent)
    : QFrame(parent)
    , mInterfaceInfo(record)
{
    setObjectName(QStringLiteral("InterfaceDrawingWidget"));
    setFocusPolicy(Qt::ClickFocus);
    mInterface = record ? record->mInterface : nullptr;
    // The destructor removes this handler with a delegate built from the same object and method,
    // so the two must stay alike; a handler left behind would point at a destroyed widget.
    ExpansionPortManager::Instance().AddHandler(
        ZOneArgDelegate(this, &InterfaceDrawingWidget::OnExpansionPortVisibility));
    mFadingLabel = new FadingLabel(this);
    mFadingLabel->hide();
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        mDigitalInterface = hub->GetTolvaneDigitalInterface(true);
    mExpansionIcon = DrawingIcons::ByFileName(QStringLiteral("turn_rq940_icon.jpg"));
    setAcceptDrops(true);
}

InterfaceDrawingWidget::~InterfaceDrawingWidget()
{
    ExpansionPortManager& manager = ExpansionPortManager::Instance();
    // Removed first, so that nothing the panel deletion below may raise reaches a half-destroyed
    // drawing.
    manager.RemoveHandler(ZOneArgDelegate(this, &InterfaceDrawingWidget::OnExpansionPortVisibility));
    // Only this interface's panels: another interface's drawing keeps its own.
    if (mInterface)
        manager.DeletePanels(mInterface);
    DeleteAdapterEntries();
    delete mFadingLabel;
    mFadingLabel = nullptr;
}

Korvel::IInterface* InterfaceDrawingWidget::Interface() const
{
    // Null once DropRecord has run, unlike mInterface, which keeps its value for the destructor.
    return mInterfaceInfo ? mInterfaceInfo->mInterface : nullptr;
}

int InterfaceDrawingWidget::PictureWidth() const
{
    return mInterfaceInfo ? mInterfaceInfo->mImage.width() : 0;
}

int InterfaceDrawingWidget::PictureHeight() const
{
    return mInterfaceInfo ? mInterfaceInfo->mImage.height() : 0;
}

QPoint InterfaceDrawingWidget::Offset() const
{
    return mInterfaceInfo ? mInterfaceInfo->mImageOffset : QPoint();
}

void InterfaceDrawingWidget::Relayout()
{
    // A layout may delete the entries that a caller further up the stack is still using.
    if (mWalkDepth > 0) {
        ScheduleRelayout();
        return;
    }
    CollectLayoutInputs(mNextInputs);
    if (IsLayoutCurrent(mNextInputs)) {
        // The entries stay, yet what a layout ends still ends: nothing outside one keeps an entry.
        ClearSelection();
        mPendingTimerPort = -1;
        CloseChildPopups();
        update();
    } else {
        LayOutAfresh();
    }
    UpdateExpansionPortChannels();
}

void InterfaceDrawingWidget::ScheduleRelayout()
{
    if (mRelayoutQueued)
        return;
    mRelayoutQueued = true;
    // With this as the context object, Qt discards the queued call if the widget is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before Relayout, which queues itself again when a walk is still open; with
            // the flag still set, that request would be dropped.
            mRelayoutQueued = false;
            Relayout();
        },
        Qt::QueuedConnection);
}

void InterfaceDrawingWidget::ShowExpansionPort(SetupInterfaceInfo* record)
{
    if (!record || !record->mInterface)
        return;
    ExpansionPortManager& manager = ExpansionPortManager::Instance();
    if (manager.HasPanel(record->mInterface))
        return;
    RQ940ExpansionPort::ChannelRects channels;
    for (SetupChannelInfo* entry : record->mChannels) {
        if (entry && entry->mChannel && entry->mChannel->IsExpansionChannel())
            channels.insert(entry->mChannel, entry->mPortRect);
    }
    manager.CreatePanel(channels, record->mInterface, record->mImageOffset, record->mImage.width());
}

void InterfaceDrawingWidget::UpdateExpansionPortChannels()
{
    Korvel::IInterface* iface = Interface();
    // A non-null interface also proves that mInterfaceInfo is set, which the loop below relies on.
    if (!iface || !iface->IsExpansionPortActive())
        return;
    // Made again only after the entries were.
    if (!mPanelChannelsMade) {
        mPanelChannels.clear();
        for (SetupChannelInfo* entry : mInterfaceInfo->mChannels) {
            if (entry && entry->mChannel && entry->mChannel->IsExpansionChannel())
                mPanelChannels.insert(entry->mChannel, entry->mPortRect);
        }
        // The collected rectangles count as made only while a layout stands; without one, each
        // call gathers them again.
        mPanelChannelsMade = mLaidOut;
    }
    ExpansionPortManager& manager = ExpansionPortManager::Instance();
    manager.SetPanelChannels(iface, mPanelChannels);
    manager.SetPanelTop(iface, Offset().y() + RQ940ExpansionPort::DropBelowPicture);
}

void InterfaceDrawingWidget::ClearDrawing()
{
    ExpansionPortManager::Instance().DeleteAllPanels();
    ClearSelection();
    DeleteAdapterEntries();
    // Nulled after the delete, so the destructor's own delete of the label then does nothing.
    delete mFadingLabel;
    mFadingLabel = nullptr;
}

void InterfaceDrawingWidget::DropRecord()
{
    ClearSelection();
    // Only what the drawing owns goes here. The record's port entries are left to the record, and
    // the adapter entries must go while the drawing still has it.
    DeleteAdapterEntries();
    mInterfaceInfo = nullptr;
    update();
}

void InterfaceDrawingWidget::OnExpansionPortVisibility(ExpansionPortVisibilityArgs& arguments)
{
    // The manager's event can concern another interface; only the one of this record matters here.
    if (!mInterfaceInfo || !arguments.mInterface || arguments.mInterface != mInterfaceInfo->mInterface)
        return;
    if (mWalkDepth > 0) {
        ScheduleRelayout();
        return;
    }
    // A panel created here starts with the rectangles of the layout about to be replaced; the last
    // call below hands it the new ones if the port is active.
    if (!ExpansionPortManager::Instance().HasPanel(arguments.mInterface))
        ShowExpansionPort(mInterfaceInfo);
    // Unlike Relayout, this makes no comparison: the entries are rebuilt even when the inputs are
    // unchanged. The inputs must still be collected first, because LayOutAfresh keeps them.
    CollectLayoutInputs(mNextInputs);
    LayOutAfresh();
    UpdateExpansionPortChannels();
}

void InterfaceDrawingWidget::ClearSelection()
{
    if (!mSelectionLabel)
        return;
    // Deletion waits for the event loop, so a handler of the label that is still running stays
    // valid. The pointer is nulled at once, and a second call returns at the guard.
    mSelectionLabel->deleteLater();
    mSelectionLabel = nullptr;
    mSelectedChannel = ChannelIdentity();
    update();
}

void InterfaceDrawingWidget::CloseChildPopups()
{
    // The popups of a port know their entry; they cannot outlive the layout that made them.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->windowType() == Qt::Popup && child->isVisible())
            child->close();
    }
}

void InterfaceDrawingWidget::DeleteAdapterEntries()
{
    ForgetLayout();
    // Both lists hold bare rectangle pointers, so they are emptied before any entry is deleted.
    mRowRects.clear();
    mColumnRects.clear();
    for (SetupChannelInfo* port : mSubPorts)
        delete port;
    mSubPorts.clear();
    for (auto& pair : mAdapterInterfaces) {
        // The pseudo-interface owns its analog entry.
        SetupChannelInfo* analog = pair.second;
        // Deleting the analog entry as well would free it twice. The map's key is not freed here,
        // and a null analog entry turns this into a harmless delete of null.
        delete (analog ? analog->mInterfaceInfo : nullptr);
    }
    mAdapterInterfaces.clear();
}

void InterfaceDrawingWidget::DeleteEntries()
{
    DeleteAdapterEntries();
    if (!mInterfaceInfo)
        return;
    SetupChannelVector& entries = mInterfaceInfo->mChannels;
    // Each pointer is popped right after its delete, which leaves the record alive with an empty
    // vector.
    while (!entries.empty()) {
        delete entries.back();
        entries.pop_back();
    }
}

QSize InterfaceDrawingWidget::sizeHint() const
{
    return QSize(PreferredWidth, mHeight);
}

QSize InterfaceDrawingWidget::minimumSizeHint() const
{
    return QSize(PreferredWidth, mHeight);
}

QRect InterfaceDrawingWidget::GetMarkRect(const SetupChannelInfo& entry)
{
    // The mark sits 8 pixels inside the icon's corner: an icon at (100, 40) has its mark at (108,
    // 48), 18 pixels square.
    return QRect(entry.mIconRect.topLeft() + QPoint(8, 8), QSize(18, 18));
}

void InterfaceDrawingWidget::SortAndSpread(std::vector<QRect*>& rects, bool column)
{
    // SpreadRects compares list neighbours only, so rectangles of one row must end up side by side
    // in order. The stable sort keeps rectangles at the same place in the order given, which makes
    // the result repeatable.
    std::stable_sort(rects.begin(), rects.end(), [column](const QRect* a, const QRect* b) {
        if (column)
            return a->left() != b->left() ? a->left() < b->left() : a->top() < b->top();
        return a->top() != b->top() ? a->top() < b->top() : a->left() < b->left();
    });
    SpreadRects(rects, column);
}

void InterfaceDrawingWidget::SpreadRects(std::vector<QRect*>& rects, bool column)
{
    if (rects.size() < 2)
        return;
    // Moving one pair apart can push either rectangle into its other neighbour, so passes repeat
    // until one moves nothing.
    for (int pass = 0; pass < MaxSpreadPasses; ++pass) {
        bool moved = false;
        for (size_t i = 0; i + 1 < rects.size(); ++i) {
            QRect* a = rects[i];
            QRect* b = rects[i + 1];
            // Rectangles in different rows never push each other, and one listed twice is not
            // spread against itself. Moves run along the row only, so a shared top stays shared.
            if (a == b || (column ? a->left() != b->left() : a->top() != b->top()))
                continue;
            // The pixels between the two.
            const int gap
                = column ? b->top() - (a->top() + a->height()) : b->left() - (a->left() + a->width());
            if (gap >= SpreadGap)
                continue;
            // Half the shortfall, rounded so that the pair clears the gap in one move. Two icons
            // 30 wide at left 100 and 110 have a gap of -20; the step is 29 / 2 + 1 = 15, which
            // puts them at 85 and 125 with a gap of 10.
            const int step = (SpreadGap - gap) / 2 + 1;
            if (column) {
                a->translate(0, -step);
                b->translate(0, step);
            } else {
                a->translate(-step, 0);
                b->translate(step, 0);
            }
            moved = true;
        }
        if (!moved)
            return;
    }
    qWarning().noquote() << QStringLiteral("InterfaceDrawingWidget : %1 icons still overlap after %2 passes")
                                .arg(rects.size())
                                .arg(MaxSpreadPasses);
}

void InterfaceDrawingWidget::SlotSensorSelected(const Korvel::InterfaceChannelCollection& selectedChannels)
{
    ClearSelection();
    if (!mInterfaceInfo)
        return;
    // Held until the function returns, so a layout asked for during the loop is queued and cannot
    // free the entries being searched.
    const EntryWalk walk(*this);
    const auto flash = [this](const SetupChannelInfo& entry) {
        auto* label = new SensorIconLabel(entry.mIcon, this);
        label->setGeometry(entry.mIconRect.adjusted(-3, -3, 3, 3));
        // A child created while its parent is already visible stays hidden until it is shown.
        label->show();
        // The animations run one after the other, so a flash lasts 2 x 600 = 1200 ms. The label
        // owns the group and is deleted when the group finishes.
        auto* group = new QSequentialAnimationGroup(label);
        // The property is looked up by name at run time, so the string must match the one
        // SensorIconLabel declares.
        auto* in = new QPropertyAnimation(label, "Alpha", group);
        in->setDuration(FlashMs);
        in->setStartValue(0.0);
        in->setEndValue(1.0);
        auto* out = new QPropertyAnimation(label, "Alpha", group);
        out->setDuration(FlashMs);
        out->setStartValue(1.0);
        out->setEndValue(0.0);
        group->addAnimation(in);
        group->addAnimation(out);
        connect(group, &QAbstractAnimation::finished, label, &QObject::deleteLater);
        group->start(QAbstractAnimation::DeleteWhenStopped);
    };
    const auto matches = [](Korvel::IInterfaceChannel* channel) {
        return [channel](const SetupChannelInfo* entry) { return entry && entry->mChannel == channel; };
    };
    for (Korvel::IInterfaceChannel* channel : selectedChannels) {
        if (!channel || !mInterfaceInfo)
            continue;
        // The three searches do not exclude one another: a channel found among the ports, the
        // sub-ports and the analog entries flashes in each place, at the first match there.
        const SetupChannelVector& entries = mInterfaceInfo->mChannels;
        const auto own = std::find_if(entries.begin(), entries.end(), matches(channel));
        if (own != entries.end())
            flash(**own);
        const auto sub = std::find_if(mSubPorts.begin(), mSubPorts.end(), matches(channel));
        if (sub != mSubPorts.end())
            flash(**sub);
        const auto analog = std::find_if(mAdapterInterfaces.begin(), mAdapterInterfaces.end(),
            [channel](const AdapterInterfaceMap::value_type& pair) {
                return pair.second && pair.second->mChannel == channel;
            });
        if (analog != mAdapterInterfaces.end())
            flash(*analog->second);
    }
}
