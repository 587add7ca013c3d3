#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"

#include <QPointer>

class QAction;
class QGraphicsSceneContextMenuEvent;
class QPainter;
class ZPersistentContextMenu;
class ZSmartToolBox;

// The product's graph selection tool over the framework's box and bounds: five floating buttons above
// the box (curve fits, statistics, enable, exclude, delete), the persistent curve-fit and statistics
// menus, keyboard moves and resizes of the box, the properties the panel and the box's context menu
// show, and the data requests (exclude, include, delete, enable), each pushed as an undo command.
// The data operations end in hooks that a subclass binds to its data. The graph panes fit their axes
// to the selections of tools of this kind only. Main thread only.
class VNGraphSelectionTool : public ZGraphSelectionTool
{
    Q_OBJECT
    Q_PROPERTY(ZCommand DeleteSelection READ GetDeleteSelection NOTIFY SignalDeleteSelectionRequested)
    Q_PROPERTY(bool EnableSelection READ IsSelectionEnabled WRITE OnSelectionEnabledChanged)
    Q_PROPERTY(
        ZListType DataExclusionOperations READ GetDataExclusionOperations WRITE SetDataExclusionOperations)
    Q_PROPERTY(
        ZListType DataDeletionOperations READ GetDataDeletionOperations WRITE SetDataDeletionOperations)

public:
    static constexpr int KeyStep = 5;
    static constexpr int ShiftKeyStep = 50;
    static constexpr int MinimumBoxSide = 25;

    VNGraphSelectionTool(QGraphicsWidget* parent = nullptr, const QUuid& selectionScopeId = QUuid(),
        ZPlotArea* plotArea = nullptr, ZGraphVisualLayerer* layering = nullptr, int slotIndex = 0);
    ~VNGraphSelectionTool() override;

    ZCommand GetDeleteSelection() const { return ZCommand(); }
    ZListType GetDataExclusionOperations() const { return mExclusionOperations; }
    void SetDataExclusionOperations(const ZListType& value);
    ZListType GetDataDeletionOperations() const { return mDeletionOperations; }
    void SetDataDeletionOperations(const ZListType& value);

    // The availability of the entries, rebuilt from the data's state.
    void UpdateExclusionOperations();
    void UpdateDeletionOperations();
    bool IsExclusionAvailable() const { return mExclusionAvailable; }
    bool IsExcludeSelectedAvailable() const { return mExcludeSelectedAvailable; }
    bool IsIncludeSelectedAvailable() const { return mIncludeSelectedAvailable; }
    bool IsIncludeAllAvailable() const { return mIncludeAllAvailable; }
    bool IsDeletionAvailable() const { return mDeletionAvailable; }
    bool IsDeleteSelectedAvailable() const { return mDeleteSelectedAvailable; }
    bool IsDeleteAllExcludedAvailable() const { return mDeleteAllExcludedAvailable; }
    // The curve-fit or statistics menu while its modal run lasts.
    ZPersistentContextMenu* GetOpenMenu() const { return mOpenMenu; }

    // Box keyboard handling; true when the key was one of the tool's.
    bool HandleBoxKey(QKeyEvent* event);
    // Moves the box so its top-left corner is there, one undo step; false when refused.
    bool MoveBoxTo(const QPointF& topLeft);
    // Gives the box the rectangle, one undo step; false when refused.
    bool ResizeBoxTo(const QRectF& rect);
    // The box's geometry in the tool's coordinates.
    QRectF GetBoxRect() const;
    // Re-applies the selections from the box after its geometry changed outside the tool's drags.
    void ApplyBoxGeometry();
    // Shows or hides the box (and its floating buttons with it).
    void SetBoxShown(bool shown);
    bool IsBoxShown() const;

    // ZGraphSelectionTool
    void WriteSettings(QDomNode& parent) override;
    void ReadSettings(const QDomNode& parent) override;
    bool IsBoxUpdateSuspended() const override;
    int ExcludeSelectedData() override { return PerformExcludeSelected(); }
    int IncludeSelectedData() override { return PerformIncludeSelected(); }
    int DeleteSelectedData() override { return PerformDeleteSelected(); }
    int ExcludeInverseSelection() override { return PerformExcludeNonSelected(); }
    int DeleteInverseSelection() override { return PerformDeleteNonSelected(); }
    int UndoExclusion() override { return RevertExclusion(); }
    int UndoInclusion() override { return RevertInclusion(); }
    int UndoDeletion() override { return RevertDeletion(); }
    int IncludeAllExcludedData() override { return PerformIncludeAll(); }

    // IFloatingButtonOwner
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

    // The hooks a subclass binds to its data.
    virtual void PaintRunSymbol(QPainter* painter) = 0;
    virtual int PerformExcludeSelected() = 0;
    virtual int PerformIncludeSelected() = 0;
    virtual int PerformIncludeAll() = 0;
    virtual int PerformDeleteSelected() = 0;
    virtual int PerformDeleteAllExcluded() = 0;
    virtual int PerformExcludeNonSelected() = 0;
    virtual int PerformDeleteNonSelected() = 0;
    virtual int RevertExclusion() = 0;
    virtual int RevertInclusion() = 0;
    virtual int RevertDeletion() = 0;
    virtual bool CanDeleteData() const = 0;
    virtual bool CanExcludeData() const = 0;
    virtual bool SelectionHasIncludedPoints() const = 0;
    virtual bool HasExcludedSelection() const = 0;
    virtual bool HasExcludedData() const = 0;
    // The newest step of the selection bundle's exclusion history, null without one.
    virtual QUuid GetNewestExclusionStepId() const = 0;

    Q_INVOKABLE QString GetMetaData(QString propertyName);

signals:
    void SignalDeleteSelectionRequested();
    // Declared for scripts; the tool never emits them.
    void SignalExcludeSelectedPointsRequested();
    void SignalIncludeSelectedPointsRequested();
    void SignalIncludeAllPointsRequested();
    void SignalDeleteSelectedPointsRequested();
    void SignalDeleteAllExcludedPointsRequested();
    void SignalExcludeNonSelectedPointsRequested();
    void SignalDeleteNonSelectedPointsRequested();

public slots:
    void SlotDeleteSelectionRequested();
    void SlotExcludeSelectedPointsRequested();
    void SlotIncludeSelectedPointsRequested();
    void SlotIncludeAllPointsRequested();
    void SlotDeleteSelectedPointsRequested();
    void SlotDeleteAllExcludedPointsRequested();
    void SlotExcludeNonSelectedPointsRequested();
    void SlotDeleteNonSelectedPointsRequested();
    void OnSelectionEnabledChanged(bool selectionEnabled);
    void OnFocusItemChanged(QGraphicsItem* newFocusItem, QGraphicsItem* oldFocusItem, Qt::FocusReason reason);
    void SlotCurveFitPressed();
    void SlotStatisticsPressed();
    void SlotEnableDisableSelectionPressed();
    void SlotToggleExcludeSelectionPressed();
    void SlotMenuAboutToHide();
    void SlotMenuItemTriggered(QAction* action);
    void SlotStatisticsMenuItemTriggered(QAction* action);

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    enum class Request {
        ExcludeSelected,
        IncludeSelected,
        IncludeAll,
        DeleteSelected,
        DeleteAllExcluded,
        ExcludeNonSelected,
        DeleteNonSelected
    };
    void PushDataRequest(Request request);
    ZSmartToolBox* Box() const;
    void OnBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box);
    void OnBoxKeyPress(QKeyEvent* event);
    // Runs the menu modally; it is deleted with its actions when the run returns.
    void RunMenu(ZPersistentContextMenu* menu);
    void PlaceBoxFromBounds();

    ZListType mExclusionOperations;
    ZListType mDeletionOperations;
    bool mExclusionAvailable = false;
    bool mExcludeSelectedAvailable = false;
    bool mIncludeSelectedAvailable = false;
    bool mIncludeAllAvailable = false;
    bool mDeletionAvailable = false;
    bool mDeleteSelectedAvailable = false;
    bool mDeleteAllExcludedAvailable = false;
    ZPersistentContextMenu* mOpenMenu = nullptr;
};
