#pragma once
#include "CrossPlatform/hardwaresetup/DrawingPaintKey.h"
#include "CrossPlatform/hardwaresetup/RQ940ExpansionPort.h"
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "CrossPlatform/sensorsetup/SetupChannelVector.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/measurements/InterfaceChannelCollection.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <map>
#include <memory>
#include <vector>

class DrawingCanvas;
class ExpansionPortVisibilityArgs;
class FadingLabel;
class OrvikSensor;
class QMenu;
class QUndoCommand;
class ZTimer;
class ZTimerElapsedEventArgs;
class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QPainter;
class SetupChannelInfo;
class SetupInterfaceInfo;
class TolvaneDigitalInterface;

namespace Korvel {
class ICustomTimer;
class IInterface;
class IInterfaceChannel;
class ISensor;
} // namespace Korvel

// The drawing of one interface block of the hardware set-up panel: the interface's picture with a mark
// on each port, the icon of what sits on each port joined to it by a connector (green when the
// hardware is there, red with a warning when it is not), the sockets of multi-port adapters, the
// small interfaces of analog sensors behind analog adapters, the expansion-port toggle, panel and file
// icon, and a fading note. The picture and the port places are catalog data; the layout turns them
// into the block's port entries, which the block's record owns and the drawing rebuilds on a layout
// that finds the hardware changed; an entry counts as valid until the next layout only, and nothing
// outside a layout keeps one.
// The panel owns the drawing and its record; the drawing owns the entries of adapter sub-ports and
// analog pseudo-interfaces. Main thread only.
class InterfaceDrawingWidget : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    using AdapterInterfaceMap = std::map<SetupChannelInfo*, SetupChannelInfo*>;

    static constexpr int PreferredWidth = 370;
    // How far below its adapter's icon a sub-port's or an analog sensor's icon hangs.
    static constexpr int AdapterDrop = 41;
    // A row of icons above or below the picture.
    static constexpr int RowHeight = 50;
    // A sensor that sits on its port without a place of its own in the drawing.
    static constexpr qint32 UnplacedSensorId = 21132;
    // One sensor on two neighbouring ports: its icon stands between them.
    static bool IsTwoPortSensor(qint32 sensorId) { return sensorId == 21130 || sensorId == 21131; }
    // Port marks and pens; connectors of present and of absent hardware; sub-port numbers.
    static const QColor PortColor;
    static const QColor PresentColor;
    static const QColor AbsentColor;
    static const QColor NumberColor;

    // Does not lay itself out: the panel calls Relayout.
    InterfaceDrawingWidget(SetupInterfaceInfo* record, QWidget* parent = nullptr);
    ~InterfaceDrawingWidget() override;

    // Lays the block out from the hardware, keeping the entries when nothing the layout reads changed;
    // while the drawing walks its entries (a press, a selection) the layout waits for the next
    // event-loop turn instead.
    void Relayout();
    // For the panel's hardware events: one layout on the next event-loop turn, however many arrive
    // before it.
    void ScheduleRelayout();
    // Creates the expansion-port panel of the record's interface unless the manager has one.
    void ShowExpansionPort(SetupInterfaceInfo* record);
    // Hands the shown panel the current port rectangles and its top below the picture.
    void UpdateExpansionPortChannels();
    // Before the panel rebuilds the whole set-up: every expansion-port panel, the adapter entries and
    // the note go.
    void ClearDrawing();
    // The panel is about to delete the record: the drawing stops using it and paints nothing.
    void DropRecord();
    SetupInterfaceInfo* GetRecord() const { return mInterfaceInfo; }

    // Entries of the current layout; valid until the next one.
    const std::vector<SetupChannelInfo*>& GetSubPorts() const { return mSubPorts; }
    const AdapterInterfaceMap& GetAdapterInterfaces() const { return mAdapterInterfaces; }
    FadingLabel* GetFadingLabel() const { return mFadingLabel; }

    // Off: every paint draws afresh, as the kept picture's reference.
    static void SetPictureKept(bool keep) { sKeepPicture = keep; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Spreads rectangles that share a row (or, for a column, a left edge) until neighbours lie at least
    // 9 pixels apart; sorts them first by top then left (column: left then top).
    static void SortAndSpread(std::vector<QRect*>& rects, bool column);
    static void SpreadRects(std::vector<QRect*>& rects, bool column);
    // The adapter mark of an entry that shows an analog adapter: clicked to change the analog sensor.
    static QRect GetMarkRect(const SetupChannelInfo& entry);

    // The sensors a port offers, in the order of their list: the add-sensor popup of a port of type
    // 1, and the timer popup of an adapter's socket 2 and of its socket 0.
    static const std::vector<int>& PortOrder();
    static const std::vector<int>& SocketOrder();
    static const std::vector<int>& TimerOrder();
    // The listed ids that occur in the ids, each once, in the list's order.
    static std::vector<int> KeepInOrder(const std::vector<int>& ids, const std::vector<int>& order);
    // The channel that times in pair with the channel on socket 0 (the next one) or socket 1 (the one
    // before) of an adapter; null otherwise.
    static Korvel::IInterfaceChannel* FindPairedChannel(int portNumber, Korvel::IInterfaceChannel* channel);
    // The add command for the sensor id on the channel; null without channel. Not pushed.
    static QUndoCommand* MakeAddSensorCommand(Korvel::IInterfaceChannel* channel, int sensorId);
    // The value a channel-value answer writes: a listed name gives its id, an integer in 0 to 65535
    // itself; false for anything else.
    static bool ParseChannelValue(
        const QString& text, const QVector<int>& ids, const QStringList& names, int& value);
    // A channel that takes a value typed by the user: an analog input of an RQ940.
    static bool CanSetChannelValue(Korvel::IInterfaceChannel* channel);
    // The number of timing probes on port-type-1 channels of the set-up.
    static int CountTimingDevices();
    // A drag from the first port may end on the second: another port of the same interface without
    // user-built timers, free for what the first holds (a sensor may also displace an adapter
    // sensor). A sensor that the device identifies on its port is not dragged.
    static bool CanDrop(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);
    // The move of a drop as one undo step: the user-built timers (with the probe) of the port first,
    // then its sensor, by the command that fits what it is and where it goes.
    static void PushMove(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    // Where the last painting drew its warning triangles.
    QVector<QRect> GetWarningRects() const;

public slots:
    // Flashes a frame over the icons of the channels' entries.
    void SlotSensorSelected(const Korvel::InterfaceChannelCollection& selectedChannels);

private slots:
    // Adds the sensor to the channel through the add command that fits.
    void SensorAdded(int sensorID, Korvel::IInterfaceChannel* channel);
    // Sets the timer of a gate on the channel and its paired channel.
    void KobriGateTimerSelected(int sensorID, Korvel::IInterfaceChannel* channel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Dragging the icon of a port's sensor, probe or timers onto another port moves them
    // (InterfaceDrawingWidgetDrag.cpp); the drag runs through the user asker.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A warning triangle's tip gives its reason.
    bool event(QEvent* event) override;

private:
    // While one is held the entries must stay: a layout asked for meanwhile is queued.
    class EntryWalk
    {
    public:
        explicit EntryWalk(InterfaceDrawingWidget& drawing)
            : mDrawing(drawing)
        {
            ++mDrawing.mWalkDepth;
        }
        ~EntryWalk() { --mDrawing.mWalkDepth; }
        EntryWalk(const EntryWalk&) = delete;
        EntryWalk& operator=(const EntryWalk&) = delete;

    private:
        InterfaceDrawingWidget& mDrawing;
    };

    // What a port entry named when a menu or a dialog opened, kept by value: the entry itself may not
    // outlive the modal loop. Resolved again afterwards.
    struct PortTarget
    {
        ChannelIdentity mChannelId;
        Korvel::IInterfaceChannel* mChannel = nullptr;
        OrvikSensor* mSensor = nullptr;
        QUuid mSensorEuid;
        qint32 mSensorId = 0;
        qint32 mProbeId = 0;
        qint32 mKind = 0;
    };
    static PortTarget TargetOf(const SetupChannelInfo& entry);
    // False (logged) when the channel or its sensor changed since the target was taken; else the
    // pointers are current.
    static bool Refresh(PortTarget& target);

    // Drag (InterfaceDrawingWidgetDrag.cpp). The entry of a port or sub-port whose icon (or, unless
    // iconOnly, whose port mark) lies under the point.
    SetupChannelInfo* PortEntryAt(const QPoint& position, bool iconOnly) const;
    // The port a drop of a set-up drag would land on; null when it may not.
    Korvel::IInterfaceChannel* DropTarget(QDropEvent& event);

    // Interaction (InterfaceDrawingWidgetInteraction.cpp).
    // True when the press was handled and the dispatch ends.
    bool PressCornerIcons(const QPoint& position);
    bool PressExpansionPanel(QMouseEvent& event);
    bool PressEntries(QMouseEvent& event);
    bool PressAdapterEntries(QMouseEvent& event);
    bool PressSubPorts(QMouseEvent& event);
    void PortClick(SetupChannelInfo& entry, const QPoint& position);
    void ShowNote(int textId, const QPoint& at);
    void ExpansionOutputMenu(SetupChannelInfo& entry);
    void ShowAddSensorPopup(SetupChannelInfo& entry, bool catalogList);
    enum class TimerPopupMode { Timer, Sensor };
    void ShowTimerPopup(SetupChannelInfo& entry, TimerPopupMode mode);
    void Select(const SetupChannelInfo& entry);
    // True when the menu was shown.
    bool ShowPortPowerMenu(const QPoint& position);
    void OnPowerRestart(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void ChooseChannelValue(Korvel::IInterfaceChannel* channel);
    static QAction* RunMenu(QMenu& menu);

    // Removal (InterfaceDrawingWidgetRemoval.cpp).
    void ShowSensorMenu(SetupChannelInfo& entry);
    bool RemoveSensor(const SetupChannelInfo& entry);
    void RemoveSensorWithTimers(const SetupChannelInfo& entry);
    bool RemoveTarget(PortTarget target);
    void RemoveTargetWithTimers(PortTarget target);
    void PushRemoveSensorCommand(const PortTarget& target);
    void ShowInterfaceMenu(SetupInterfaceInfo* record);
    bool Confirm(const QString& text);

    void OnExpansionPortVisibility(ExpansionPortVisibilityArgs& arguments);
    Korvel::IInterface* Interface() const;
    int PictureWidth() const;
    int PictureHeight() const;
    QPoint Offset() const;
    void ClearSelection();
    void CloseChildPopups();
    void DeleteAdapterEntries();
    void DeleteEntries();

    // Layout (InterfaceDrawingWidgetLayout.cpp).
    // A problem of the catalog or the hardware is logged the first time this drawing meets it.
    void ReportOnce(const QString& problem);
    // Lays the entries out afresh and keeps what that read (the inputs first collected).
    void LayOutAfresh();
    // Everything the layout reads from the record, the hardware and the catalog, in reading order.
    void CollectLayoutInputs(std::vector<qint64>& inputs) const;
    void AddChannelInputs(
        std::vector<qint64>& inputs, Korvel::IInterfaceChannel* channel, bool withSockets) const;
    // True when the inputs equal the last layout's and the record still holds what it left.
    bool IsLayoutCurrent(const std::vector<qint64>& inputs) const;
    void ForgetLayout();
    // The catalog's usable hit rectangles of the record's type, with their channel ids.
    const QVector<QPair<QRect, int>>& CatalogPorts();
    void LayoutChannels();
    void FillEntry(SetupChannelInfo& entry, Korvel::IInterfaceChannel* channel) const;
    static qint32 KindOf(const SetupChannelInfo& entry);
    void LayoutIcons();
    // True when the entry's icon also stands for the next entry, which is then passed over.
    bool PlaceIcon(size_t index, bool& expansionRow);
    // Adapters (InterfaceDrawingWidgetAdapters.cpp). True when a pseudo-interface was made.
    bool LayoutAdapters();
    // The sockets an adapter sensor's entries are made of, each channel's layout inputs.
    void AddSocketInputs(std::vector<qint64>& inputs, Korvel::ISensor* sensor) const;
    void LayoutSubPorts(SetupChannelInfo& adapter, Korvel::ISensor* sensor);
    void PlaceSocket(SetupChannelInfo& adapter, SetupChannelInfo& socket, int k);
    void LayoutSubPortIcons();
    void AddAnalogAdapterInterface(SetupChannelInfo* port);

    // Painting (InterfaceDrawingWidgetPaint.cpp).
    const QPixmap& Picture();
    void PaintDrawing(DrawingCanvas& canvas);
    // A warning triangle at that place, remembered with the text of its reason for its tool tip.
    void DrawWarning(DrawingCanvas& canvas, const QPoint& at, int size, int reasonText);
    void PaintEmptyPorts(DrawingCanvas& canvas);
    void PaintIcons(DrawingCanvas& canvas);
    void PaintSubPorts(DrawingCanvas& canvas);
    void PaintConnectors(DrawingCanvas& canvas, const SetupChannelInfo& entry, const SetupChannelInfo* next);
    void PaintAdapterMark(DrawingCanvas& canvas, SetupChannelInfo& entry);
    void PaintSocket(DrawingCanvas& canvas, const SetupChannelInfo& socket);

    // The socket of the open timer popup, by value; -1 without one.
    int mPendingTimerPort = -1;
    TolvaneDigitalInterface* mDigitalInterface = nullptr;
    SetupInterfaceInfo* mInterfaceInfo;
    int mHeight = 0;
    FadingLabel* mFadingLabel = nullptr;
    QIcon mExpansionIcon;
    bool mExtraRow = false;
    bool mLayoutAgain = false;
    QObject* mSelectionLabel = nullptr;
    // The port whose icon the left button pressed, until the drag starts or the button is released.
    ChannelIdentity mDragSource;
    QPoint mDragStart;
    // The channel of the selected icon: two icons of one kind look alike.
    ChannelIdentity mSelectedChannel;
    std::vector<QRect*> mRowRects;
    std::vector<QRect*> mColumnRects;
    std::vector<SetupChannelInfo*> mSubPorts;
    AdapterInterfaceMap mAdapterInterfaces;

    // The record's interface, kept to find its panels once the record is gone.
    Korvel::IInterface* mInterface = nullptr;
    // The record's picture as a pixmap, made once per picture.
    QPixmap mPicture;
    qint64 mPictureKey = 0;
    // The whole drawing as last painted, and what its painting did.
    QImage mKeptPicture;
    DrawingPaintKey mKeptKey;
    // The painter's font at the last painting and its key, which is a text formatted afresh per call.
    QFont mKeyFont;
    QString mKeyFontText;
    struct KeptPart
    {
        QRect mRect;
        bool mOpaque;
    };
    static std::vector<KeptPart> DrawnParts(const QImage& picture);
    std::vector<KeptPart> mKeptParts;
    QIcon mWarningIcon;
    struct WarningTip
    {
        QRect mRect;
        int mText = 0;
    };
    QVector<WarningTip> mWarningTips;
    static bool sKeepPicture;
    int mWalkDepth = 0;
    bool mRelayoutQueued = false;
    QSet<QString> mReported;
    // What the last layout read, and the record's entries and offset as it left them: a layout that
    // would read the same keeps its entries, so that only a change costs their rebuilding.
    std::vector<qint64> mLayoutInputs;
    std::vector<qint64> mNextInputs;
    SetupChannelVector mLaidOutEntries;
    QPoint mLaidOutOffset;
    bool mLaidOut = false;
    // The expansion channels' port rectangles of the current entries, for the panel.
    RQ940ExpansionPort::ChannelRects mPanelChannels;
    bool mPanelChannelsMade = false;
    // The catalog's ports of mPortsType as read from catalog generation mPortsGeneration.
    QVector<QPair<QRect, int>> mPorts;
    int mPortsType = -1;
    int mPortsGeneration = -1;
    // The port switched off for a restart, switched on again when the timer fires.
    std::unique_ptr<ZTimer> mPowerTimer;
    QUuid mPowerInterface;
    int mPowerPort = -1;
};
