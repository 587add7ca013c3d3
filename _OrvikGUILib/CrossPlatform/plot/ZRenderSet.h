#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitDisplayItemOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAvailableDataSetListItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZGuardedRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetUITextProvider.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <array>
#include <memory>
#include <optional>
#include <utility>

class IRenderSetOwner;
class ITwoDimensionDataRenderAggregatorOwner;
class QDomElement;
class QFont;
class QPointF;
class QGraphicsItem;
class QUndoCommand;
class ZAdapterSetting;
class ZAdapterToken;
class ZDataRenderBasicProperties;
class ZDataSet;
class ZDataSymbol;
class ZGraphSelectionTool;
class ZHeldRenderers;
class ZLinearAxis;
class ZPhysicalQuantity;
class ZPlotArea;
class ZTwoDimensionDataRender;
class ZTwoDimensionDataRenderAggregator;
class ZTwoDimensionDataRendererInputDefinition;

namespace ZData {
class IDataBundle2D;
class IDataMeasurement;
class IDataParameterCalculation;
class IDataSource;
class ITrialMeasurement;
class TrialEventArgs;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceUndeletedEventArgs;
}

// Shows the runs of one or more measurements on one dependent axis of a plot area: one two-column
// bundle and one renderer per shown run. Renderers and the axis reach it through their owner
// interfaces; it reaches the plot area through IRenderSetOwner. Main thread only.
class ZRenderSet : public ILinearAxisOwner,
                   public ZData::IDataBundleOwner,
                   public ITwoDimensionDataRendererOwner,
                   public ICurveFitDisplayItemOwner,
                   public ZRenderSetUITextProvider,
                   public ZEventHandlerHost
{
public:
    // With a collector of the plot area the render set keeps a renderer aggregator registered with it.
    ZRenderSet(IRenderSetOwner* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator);
    ~ZRenderSet() override;
    ZRenderSet(const ZRenderSet&) = delete;
    ZRenderSet& operator=(const ZRenderSet&) = delete;

    // ILinearAxisOwner: the plot area's answers (false and 0 without one).
    bool GetPlotAreaFlag31() const override;
    int GetInteractionState() const override;
    bool AllowsMeasurementSelector() const override { return true; }
    // More of what the dependent axis may ask of its owner: every button is allowed, and the plot area
    // decides about removing and moving (false or nothing without one). The plot area gives the
    // measurement and the unit to its render sets itself.
    void ApplyMeasurementChange(ZLinearAxis*, const ZDataToken&) override { }
    void ApplyUnitChange(ZLinearAxis*, int) override { }
    bool ShowsIndependentAxisButtons() const override { return true; }
    bool ShowsDependentAxisButtons() const override { return true; }
    bool CanAddPlotArea() const override { return true; }
    bool CanAddAxis() const override { return true; }
    bool CanRemoveAxis(ZLinearAxis* axis) const override;
    bool CanMoveAxisLeft(ZLinearAxis* axis) const override;
    bool CanMoveAxisRight(ZLinearAxis* axis) const override;
    void MoveAxisLeft(ZLinearAxis* axis) override;
    void MoveAxisRight(ZLinearAxis* axis) override;
    // The plot area's answer; false without one.
    bool AskRenderSet(ZLinearAxis* axis) override;
    // One undo step each: every input gives way to the new token, or (replacing) only the axis's
    // measurement does and the others stay.
    void RequestMeasurementChange(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken) override;
    void ReplaceMeasurement(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken) override;
    // One undo step in a macro named after the data: the token's data added, or taken out.
    void RequestAddMeasurement(ZLinearAxis* axis, const ZDataToken& token) override;
    void RequestRemoveMeasurement(ZLinearAxis* axis, const ZDataToken& token) override;
    // The new token is added unless shown already, then the old one taken out when shown.
    void ReplaceAddedMeasurement(
        ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken, bool flag) override;
    // One undo step each; a unit of another quantity, or an adapter with a setting that is not a
    // number, is refused with a log line.
    void RequestUnitChange(ZLinearAxis* axis, int unitType) override;
    void RequestAdapterChange(ZLinearAxis* axis, const ZAdapterToken& description) override;
    // One undo step each.
    virtual void RequestIndependentMeasurementChange(const ZDataToken& newToken, const ZDataToken& oldToken);
    // On the renderers active now, also when undone or redone later.
    virtual void RequestCurveFitChange(int curveFitType, bool add, bool flag);
    virtual void RequestCurveFitVisibility(bool visible);
    // What the unit and adapter steps carry out: the dependent axis and every renderer take the unit
    // (the axis converting its range), or every renderer and the axis's bundle take the adapter.
    void SetUnitType(int unitType);
    void SetAdapter(const ZAdapterToken& description);
    // The data-parameter calculations behind the renderers' independent inputs (and, unless skipped,
    // the renderers' curve fits) hear that inputs change; a renderer batch tells the renderers too.
    void BeginInputChange(bool skipCurveFits);
    void EndInputChange(bool skipCurveFits);
    void BeginRendererBatch();
    void EndRendererBatch();
    // Passed on to the plot area; nothing without one.
    void AddAxis() override;
    void RemoveAxis(ZLinearAxis* axis) override;
    void AddPlotArea(ZLinearAxis* axis) override;
    void RemovePlotArea(ZLinearAxis* axis) override;
    // A dependent axis keeps the interface's answers: no time offset, no shared time base; only the
    // independent axis, which the plot area owns, reads them from the display.

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    // ITwoDimensionDataRendererOwner
    void OnRendererCreated(ZTwoDimensionDataRender* renderer) override;
    void OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer) override;
    void OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer) override;
    // The notices without an answer go on to the plot area (none without one).
    void OnRendererDataChanged(ZTwoDimensionDataRender* renderer, int kind) override;
    void OnRendererSelected(
        ZTwoDimensionDataRender* renderer, bool selected, bool picked, bool extend) override;
    // Also makes the dependent axis the plot area's selected one.
    void OnRendererActiveChanged(ZTwoDimensionDataRender* renderer, bool active) override;
    void OnRendererVisibilityChanged(
        ZTwoDimensionDataRender* renderer, ZDataToken token, bool shown) override;
    void OnRendererSourceTypeChanging(ZTwoDimensionDataRender* renderer, int typeBefore,
        ZDataToken tokenBefore, int typeAfter, ZDataToken tokenAfter) override;
    // A renderer that still names this render set is being destroyed; one that has let go of it (its
    // data set deleted for good) stays aside and is deleted with the render set.
    void OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken token) override;
    int GetRenderSetNumber() const override { return mInstanceId; }
    void OnRendererDataSetRenamed(ZTwoDimensionDataRender* renderer, ZDataToken token) override;
    void OnRendererLockChanged(ZTwoDimensionDataRender* renderer, ZDataToken token, bool locked) override;
    int GetShownRendererCount() const override;
    bool IsShowingCurveFits() const override;
    bool HoldsRenderer(ZTwoDimensionDataRender* renderer) const override;
    void OnStatisticsSelectionChanged(
        bool minimum, bool maximum, bool mean, bool standardDeviation, bool count, bool tabular) override;
    // The record kept for the data source, else the plot area's own properties.
    ZDataRenderBasicProperties* GetSharedAppearance(const QUuid& euid) const override;
    void OnShowDataSymbolChanged(const QUuid& euid, bool show) override;
    void OnDataSymbolSizeChanged(const QUuid& euid, int size) override;
    void OnShowDataPointsChanged(const QUuid& euid, bool show) override;
    void OnDataPointSizeChanged(const QUuid& euid, int size) override;
    void OnDataSymbolChanged(const QUuid& euid, const ZDataSymbol& symbol) override;
    void OnDataPointAppearanceChanged(const QUuid& euid, int appearance) override;
    void OnShowConnectingLinesChanged(const QUuid& euid, bool show) override;
    void OnLineThicknessSettingChanged(const QUuid& euid, int thickness) override;
    void OnConnectingLineStyleChanged(const QUuid& euid, int style) override;
    void OnMasterOpacityChanged(const QUuid& euid, double opacity) override;
    void OnApplyMasterOpacityChanged(const QUuid& euid, bool apply) override;
    void OnShowDependentUncertaintyChanged(const QUuid& euid, bool show) override;
    void OnShowIndependentUncertaintyChanged(const QUuid& euid, bool show) override;
    // The plot area's selection tools over the renderer; none without a plot area.
    QVector<ZGraphSelectionTool*> GetSelectionTools(ZTwoDimensionDataRender* renderer) override;
    void OnRendererStatisticsItemsChanged(
        ZTwoDimensionDataRender* renderer, bool first, bool second) override;

    // ICurveFitDisplayItemOwner: passed on to the plot area.
    void CurveFitItemActivated(ZCurveFitDisplayItem* item, bool active) override;
    void CurveFitItemCreated(ZCurveFitDisplayItem* item, bool restoring) override;
    void CurveFitItemEnabledChanged(ZCurveFitDisplayItem* item, bool enabled) override;
    void CurveFitItemGoingAway(ZCurveFitDisplayItem* item) override;

    int GetInstanceIdentifier() const override { return mInstanceId; }
    // A render set of a page taken away listens to nothing until it is resumed.
    void SetSuspended(bool suspended) { mSuspended = suspended; }
    bool IsSuspended() const { return mSuspended; }
    // The graph the render set draws in; null until the graph hands its own out. The bundles of its
    // renderers that follow no selection set yet join the graph's, where its selection tools select.
    void SetGraphIdentifier(const QUuid& id);
    const QUuid& GetGraphIdentifier() const { return mGraphIdentifier; }
    // Expires when the render set goes: undo commands that outlive it check it first.
    std::weak_ptr<void> GetLifetime() const { return mLifetime; }
    // Appends the renderers whose Active property is set, in list order; the list is not cleared.
    void GetActiveRenderers(QList<ZTwoDimensionDataRender*>& out) const;

    // The render set's own content: its number, its dependent axis and where it sits, its inputs and one
    // element per shown renderer. Loading takes the plot area's axis of the saved place, keeps the
    // inputs whose measurement exists, makes a renderer for each saved renderer of a run that exists
    // (once per run) and raises the number counter to the loaded number; every entry left out is
    // logged. Both end by linking the data-parameter inputs of every renderer.
    virtual void Save(QDomElement& element);
    virtual void Load(const QDomElement& element);
    // A data-parameter renderer's two calculations learn of each other's data sets again.
    void LinkDataParameterInputs(ZTwoDimensionDataRender* renderer);
    const ZAxisUsage& GetAxisUsage() const { return mAxisUsage; }
    // The number the next render set made gets; it stops at the largest int, with a log line.
    static int PeekNextInstanceId();

    // ILinearAxisOwner: 0 with more than one input, else 2.
    int GetDataSelectorMode() const override;
    virtual ZDataToken GetDependentToken() const;
    // A copy of the input token at that place; the null token outside the list.
    ZDataToken GetTokenAt(int index) const;
    virtual int GetDisplayedDataSourceTokens(QVector<ZDataToken>& tokens) const;
    bool IsTokenDisplayed(const ZDataToken& token) const;
    void CollectDataSourceIds(QSet<QUuid>& ids) const override;

    virtual bool GetDataRange(double mins[2], double maxs[2], bool& hasY);
    bool GetZeroProportions(int& sideX, double& posX, double& negX, int& sideY, double& posY, double& negY);
    // Widens the ranges by how far the shown renderers' markers reach; false when none shows markers.
    bool PadRangeForMarkers(
        bool padIndependent, bool padDependent, double& xMin, double& xMax, double& yMin, double& yMax) const;

    // One undo step (in a macro named after the data) that adds the token's data; nothing when a
    // shown renderer already uses the token.
    virtual void AddMeasurementUndoable(const ZDataToken& token);
    // Copies of the inputs in list order.
    QList<ZDataToken> GetInputTokens() const;
    virtual bool AddInputToken(const ZDataToken& token);
    virtual void AddInput(const ZDataToken& token, bool createRenderers, bool undoable);
    virtual void AddInputWithRunList(const ZDataToken& token, bool createRenderers, bool useRunList,
        QVector<ZAvailableDataSetListItem> runList, bool undoable);
    virtual void AddRenderersForToken(
        const ZDataToken& token, bool useRunList, QVector<ZAvailableDataSetListItem> runList);
    void AddRenderersForAllRuns(const ZDataToken& token);
    bool AddInputAndTell(const ZDataToken& token);
    void GetCandidateRuns(const ZDataToken& token, QList<ZDataSet*>& out) const;
    void SubscribeToDataSource(ZData::IDataSource* source);
    void ResubscribeAllInputs();

    virtual void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    // A shown run deleted or restored: only the plot area hears of it; its renderer stays.
    virtual void OnDataSetDeleted(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);
    virtual void OnDataSetUndeleted(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs& args);
    // The six trial events of a shown data-parameter measurement, in its order.
    virtual void OnTrialEvent1(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    virtual void OnTrialEvent2(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    virtual void OnTrialEvent3(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    virtual void OnTrialEvent4(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    virtual void OnTrialEvent5(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    virtual void OnTrialEvent6(ZData::ITrialMeasurement& sender, ZData::TrialEventArgs& args);
    // Each shown renderer's data-parameter calculations (input 0, then 1) hear of the trial; the number
    // stays here.
    virtual void ForwardTrialEvent1(const QUuid& trial, int number);
    virtual void ForwardTrialEvent2(const QUuid& trial, int number, bool flag);
    virtual void ForwardTrialEvent4(const QUuid& trial, int number);
    virtual void ForwardTrialEvent5(const QUuid& trial, int number);
    // A shown measurement deleted or restored; handled also while the render set is inactive. Deleted
    // for undo, its renderers are held aside and come back with it, and its new runs are followed again.
    virtual void OnDataSourceDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args);
    virtual void OnDataSourceUndeleted(
        ZData::IDataSource& source, ZData::ZDataSourceUndeletedEventArgs& args);
    // Also lets go of the independent measurement, whichever source it is given.
    void UnsubscribeDataSource(ZData::IDataSource* source);
    // The trial face of the data-parameter measurement that the renderer at that place reads at the
    // input, and its EUID; null (the EUID untouched) otherwise.
    ZData::ITrialMeasurement* GetTrialInterfaceOfRenderer(int index, int input, QUuid& euid) const;
    // Every shown renderer's bundle reads the token as its independent input, and the render set
    // follows the new runs of that measurement unless it shows the measurement itself.
    virtual void SetIndependentToken(const ZDataToken& token, bool tellAxis);
    // The measurement the token's runs are drawn over by nature (time, index, wavelength or the
    // source's own), as its data-source token; null when it has none.
    ZDataToken FindNaturalIndependentToken(const ZDataToken& token);
    // The typed or imported data set of the independent measurement that goes with the run's.
    ZDataToken UserDataSetForRun(const ZDataToken& independent, const ZDataToken& run) const;
    // What a renderer of the run reads as its independent input: the time measurement, named without a
    // run, in the run's own time data set, and so a sensor measurement over calibration runs; typed or
    // imported data in their data set of the run; any other token as it is.
    ZDataToken IndependentTokenForRun(const ZDataToken& independent, const ZDataToken& run) const;
    // A measurement that gives one value per run (a run summary), drawn against a parameter of the
    // runs: its data set of a row per run, in the order of the parameter's, made when missing. Null for
    // any other pair.
    ZDataToken RunValuesTokenFor(const ZDataToken& token, const ZDataToken& independent) const;
    // The inputs that give one value per run are drawn as a point per run against a parameter of the
    // runs and as their runs against anything else: their renderers are made again where they read the
    // other kind of data set.
    void FollowRunValues(const ZDataToken& independent);
    // The independent measurement's runs: the renderers take its first new run once, a deleted run
    // of the measurement they read lets them take the next one, a restored run stops that again.
    virtual void OnIndependentDataSetAdded(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    virtual void OnIndependentDataSetDeleted(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetDeletedEventArgs& args);
    virtual void OnIndependentDataSetUndeleted(
        ZData::IDataMeasurement& measurement, ZData::ZDataSetUndeletedEventArgs& args);
    // Every input that the token matches; true when one went.
    bool RemoveInput(const ZDataToken& token);
    bool RemoveInputAndTell(const ZDataToken& token);
    // The dependent axis shows the first input, in the axis's unit where it converts; no input, nothing.
    void RefreshAxisToken();
    void RemoveRenderersOfToken(const ZDataToken& token);

    // Appearance records, one per data source, each owned by the render set: a record given here is
    // copied (the plot area's own properties when null), and a record replaced is deleted.
    virtual void SetRendererAppearance(const QUuid& euid, const ZDataRenderBasicProperties* record);
    virtual ZDataRenderBasicProperties* GetRendererAppearance(const QUuid& euid) const;
    // The caller owns the record returned; null when none is kept.
    virtual ZDataRenderBasicProperties* TakeRendererAppearance(const QUuid& euid);
    const QMap<QUuid, ZDataRenderBasicProperties*>& GetRendererAppearances() const
    {
        return mInputProperties;
    }

    // Curve fits of the listed renderers: the framework adds and removes none and shows or hides them
    // only through the plot area's own ShowCurveFits.
    virtual void AddCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int fitKind, bool show);
    virtual void RemoveCurveFit(const QList<ZTwoDimensionDataRender*>& renderers, int fitKind, bool show);
    virtual void SetCurveFitVisibility(const QList<ZTwoDimensionDataRender*>& renderers, bool show);
    // The last curve-fit item of the last renderer that shows the token; null when none.
    ZCurveFitDisplayItem* GetCurveFitForToken(const ZDataToken& token) const;

    virtual ZTwoDimensionDataRender* CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool keepDefaults, bool notify);
    virtual ZData::IDataBundle2D* CreateBundle();
    virtual int ShowRunsOfSource(ZData::IDataSource* source, bool show);
    virtual ZTwoDimensionDataRender* CreateRendererForRun(const ZDataToken& runToken, bool notify);
    ZTwoDimensionDataRender* CreateRendererForAddedRun(const ZData::ZDataSetAddedEventArgs& args);
    virtual int HideAllRenderers(bool keepShown);
    virtual int HideRenderersForNewRun(bool keepShown);
    void SetRenderersShownForToken(const ZDataToken& token, bool show, bool undoable);

    void RemoveAllRenderers();
    // Hands the shown and parked renderers to another owner (an undo command): hidden, inactive, out
    // of the aggregator. Attaching takes such lists back, after the renderers already held.
    void DetachRenderers(ITwoDimensionDataRendererOwner* owner, QList<ZTwoDimensionDataRender*>& renderers,
        QList<ZTwoDimensionDataRender*>& parked);
    void AttachRenderers(QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked);
    // As DetachRenderers, for the shown and parked renderers of the token only; the lists are replaced.
    void DetachRenderersOfToken(const ZDataToken& token, ITwoDimensionDataRendererOwner* owner,
        QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked);
    // The same moves one list at a time, as the undo steps hand them over: the shown renderers (made
    // inactive) or the parked ones go to the temporary owner; reattaching appends renderers to the shown
    // list and refits the ranges, restoring replaces the shown or the parked list.
    QList<ZTwoDimensionDataRender*> DetachActiveRenderers(ITwoDimensionDataRendererOwner* temporaryOwner);
    QList<ZTwoDimensionDataRender*> DetachParkedRenderers(ITwoDimensionDataRendererOwner* temporaryOwner);
    QList<ZTwoDimensionDataRender*> DetachRenderersOfToken(
        const ZDataToken& token, ITwoDimensionDataRendererOwner* temporaryOwner);
    void ReattachRenderers(QList<ZTwoDimensionDataRender*> renderers);
    void RestoreRenderers(QList<ZTwoDimensionDataRender*> renderers);
    void RestoreParkedRenderers(QList<ZTwoDimensionDataRender*> renderers);
    // Every input goes with its renderers (deleted) and its subscription; the axis shows nothing then.
    void RemoveAllInputs();
    // The inputs become the list; the axis shows its first token and the sources are followed again.
    void RestoreInputs(const QList<ZDataToken>& inputs);
    // One definition per shown renderer whose ShowRenderer is set, in list order.
    QVector<ZTwoDimensionDataRendererInputDefinition> GetVisibleInputDefinitions() const;
    // After a data-parameter token became an input: with a data-parameter measurement on the
    // independent axis, every shown renderer's two calculations are linked again.
    void RelinkDataParameterInputs(const ZDataToken& token);
    // The calculation behind a data-parameter source (types 1014 to 1017); null for any other.
    ZData::IDataParameterCalculation* FindCalculation(const ZDataToken& token) const;
    static bool IsDataParameterType(int32_t type);
    // The type of the source the repository finds, else the token's own.
    int32_t SourceTypeOf(const ZDataToken& token) const;
    void UpdateRendererGeometry();

    // Extents and nearest points through the renderer aggregator, and what the tools get of the renderers.
    void ScaleToFitData(bool dependent, bool independent);
    void RecomputeAggregatorRanges(int reason);
    // Ranges still awaited from statistics are read from the runs' rows now (while a page prints).
    void AnswerRangesFromRows();
    // One undo macro: each axis asked for fits the data extents (a translation-locked axis scales, a
    // scaling-locked one moves), or takes the given range, or the preset zoom of its kind and factors.
    void FitScalesToData(bool dependent, bool independent);
    void ApplyAxisRanges(bool dependent, bool independent, const QList<double>& independentRange,
        const QList<double>& dependentRange);
    void ZoomAxesUndoable(int independentKind, double independentFactorA, double independentFactorB,
        int dependentKind, double dependentFactorA, double dependentFactorB, bool independent,
        bool dependent);
    // The aggregator's ranges widened by the axes' customers (index 0 independent, 1 dependent); an
    // axis asked for is fitted to its extent. True when a dependent extent was found.
    bool ComputeDataExtents(double mins[2], double maxs[2], bool fitDependent, bool fitIndependent);
    // The answer of the render set's own range request after its shown data changed: a locked axis is
    // fitted to the data extents, an unlocked one takes the padded range, else the range of its
    // measurement (with only one dependent axis the independent one then follows the kind of its
    // measurement); nothing reported leaves the dependent axis. The answer to a fit of the dependent
    // axis alone leaves the independent axis as it is.
    void RestoreScalesAfterChange(
        const QList<ZPhysicalQuantity>& independent, const QList<ZPhysicalQuantity>& dependent);
    // The values counted so far of a run still recording: a dependent axis still at a placeholder range
    // (that of a source without a display range of its own, a calculation made before any run, or one
    // made up around a single value) is fitted to them, once; any other axis follows as its graph's
    // way says.
    void TakeRecordingValues(double minimum, double maximum);
    // The dependent axis still stands at a placeholder range (see above), which data may replace.
    bool StandsAtPlaceholderRange() const;
    // The independent input of every shown renderer's bundle takes the adapter request.
    void SetIndependentAdapter(const ZAdapterSetting& setting);
    void GetRendererInputDefinitions(
        QVector<ZTwoDimensionDataRendererInputDefinition>& out, bool activeOnly) const;
    void GetRendererInputDefinitionsForToken(
        const ZDataToken& token, QVector<ZTwoDimensionDataRendererInputDefinition>& out) const;
    virtual void SetIndependentUnitType(int unitType);
    // The selection set of the first renderer's bundle; null without renderers.
    QUuid GetSelectionSetId() const;
    ZLinearAxis* GetIndependentAxis() const;
    ZDataToken GetIndependentToken() const;
    // Units of the axes' bundles (the dependent axis's input 1, the independent axis's input 0), 0
    // without the axis, and their catalogue names; the independent name without a plot area is the
    // error text.
    int GetDependentUnitType() const;
    QString GetDependentUnitName() const;
    int GetIndependentUnitType() const;
    QString GetIndependentUnitName() const;
    // The dependent measurement's name as the quick calculation of the adapter token shows it.
    QString GetAdapterDescription(const ZAdapterToken& adapter) const;
    // The dependent axis's measurement selector's text; the error text without axis or selector.
    QString GetDependentAxisSelectorText() const;
    // The first shown renderer that shows the run (or its curve fit shows it); null when none.
    ZTwoDimensionDataRender* FindRendererForToken(const ZDataToken& token) const;
    // Appends the token of every renderer in use; answers how many were appended.
    int GetRendererTokens(QList<ZDataToken>& tokens) const;
    // The renderers of the token become active, each with its notice.
    void ActivateRenderersForToken(const ZDataToken& token);
    // Written into every active renderer's properties, each with its notice; no undo step.
    void SetIndependentOffsetOfActive(double offset);
    void SetDependentOffsetOfActive(double offset);
    void SetSmoothingPointCountOfActive(int count);
    // The token given to SetIndependentToken last; the null token before.
    const ZDataToken& GetOwnIndependentToken() const { return mIndependentToken; }
    QString GetIndependentSourceName() const;
    // "Unknown Data Source" for a token the repository does not know.
    static QString GetDataSourceName(const ZDataToken& token);
    static QString GetDataSourceLongName(const ZDataToken& token);

    // The creator hands over the dependent axis; the axis itself stays the plot area's.
    void SetDependentAxis(ZLinearAxis* axis);
    ZLinearAxis* GetDependentAxis() const;
    IRenderSetOwner* GetPlotArea() const { return mPlotArea; }
    // Moves the render set and its shown renderers into the plot area: its aggregator, its inputs
    // told to the new owner (and taken from the old), the independent axis. Null only forgets it.
    void SetPlotArea(ZPlotArea* plotArea);
    ITwoDimensionDataRenderAggregatorOwner* GetRenderSetAggregator() const { return mRenderSetAggregator; }
    // The renderer aggregator answers to this one from now on; null takes it out of every search.
    void SetRenderSetAggregator(ITwoDimensionDataRenderAggregatorOwner* aggregator);
    // The font of every shown renderer.
    void SetFont(const QFont& font);
    void PassPointToRenderers(const QPointF& point);

    // The graph's list of data sets: the data set of the entry's name in every measurement of the render
    // set is shown (a renderer made for it where none exists) or hidden (unlocked first), locked or
    // unlocked, as undo steps with pushUndo; showing and locking end with a step that gives both axes
    // their scales back on undo.
    void SetDataSetShown(ZAvailableDataSetListItem item, bool show, bool pushUndo);
    void SetDataSetLocked(ZAvailableDataSetListItem item, bool lock, bool pushUndo);
    // The last shown renderer of the input's measurement whose data set has the entry's name.
    ZTwoDimensionDataRender* FindRendererForDataSet(
        const ZDataToken& input, const ZAvailableDataSetListItem& item) const;

    // Changes over every active shown renderer, one undo step per renderer and property. Offsets: axes
    // 0 both (dependent first), 1 dependent, 2 independent; kind 0 clears, 1 sets x, 2 and 3 add and
    // subtract x minor divisions of the axis; only with a dependent axis and an independent one.
    void SetOffsetsUndoable(int axes, int kind, double x);
    void SetAreaUnderCurveUndoable(bool show);
    void SetSmoothingSpanUndoable(int span);
    // Every shown, unlocked renderer of the token (its source only for a measurement-wide token),
    // pushed in list order or, without pushUndo, changed without an undo step.
    void SetTokenRenderersVisible(const ZDataToken& token, bool visible, bool pushUndo);
    // The statistics of every active shown renderer, one step each: selected and tabular, and which of
    // the codes 0 to 4 (minimum, maximum, mean, standard deviation, count) the list holds.
    void SetStatisticsUndoable(bool selected, bool tabular, const QVector<int>& codes, bool pushUndo);
    // Only the measurement's last candidate run shows; its locked renderers stay as they are.
    void ShowLatestDataSet(const ZDataToken& token);
    // The dependent range of the shown data becomes the axis's last commanded one; without shown data
    // the axis refuses the empty range and keeps its own.
    void StoreDataRangeAsCommanded();
    ZTwoDimensionDataRenderAggregator* GetRendererAggregator() const { return mRendererAggregator; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    bool GetCalibrationRunsOnly() const { return mCalibrationRunsOnly; }
    void SetCalibrationRunsOnly(bool only) { mCalibrationRunsOnly = only; }

    const QList<ZTwoDimensionDataRender*>& GetRenderers() const { return mRenderers; }
    const QList<ZTwoDimensionDataRender*>& GetParkedRenderers() const { return mParkedRenderers; }
    const QList<ZTwoDimensionDataRender*>& GetDetachedRenderers() const { return mDetachedRenderers; }
    const QList<ZData::IDataSource*>& GetSubscribedSources() const { return mSubscribedSources; }
    // The renderers held for a measurement deleted for undo; null when none are held.
    const ZHeldRenderers* GetHeldRenderers(const QUuid& euid) const { return mHeldRenderers.value(euid); }

protected:
    // Takes ownership of the record and deletes the one it replaces.
    void AdoptRendererAppearance(const QUuid& euid, ZDataRenderBasicProperties* record);
    // The independent axis after the shown data changed: a locked one fitted to the data extents, an
    // unlocked one to the reported range, or without one to the range of its measurement (or a tenth
    // of it around its centre).
    virtual void RestoreIndependentAfterChange(
        ZLinearAxis* axis, ZPlotArea* plotArea, const QList<ZPhysicalQuantity>& independent);
    // The answer is to values that arrived in a run shown while it was empty, on a graph whose axes
    // follow only by widening: a range the axis holds leaves it, another widens it.
    bool WidensOnlyForArrivedValues() const;
    void FitOrWidenAxisToRange(ZLinearAxis* axis, bool dependent, double minimum, double maximum);

private:
    // Each renderer showing statistics labels them again (after runs were shown, hidden or renamed).
    void RelabelStatistics();
    bool mSuspended = false;
    QUuid mGraphIdentifier;
    // The repository's token comparison modes: by source, by source and data set.
    static constexpr int32_t CompareSource = 16;
    static constexpr int32_t CompareSourceAndDataSet = 48;
    // A measurement-wide token matches by its source, a run's token by its data set too.
    static int32_t CompareModeFor(const ZDataToken& token);
    static bool TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t mode);
    template <typename Value>
    void StoreAppearance(const QUuid& euid, Value ZDataRenderBasicProperties::*member, Value value,
        void (ZDataRenderBasicProperties::*hook)());
    // The source's record and, with one, the plot area's own properties; nulls where there are none.
    std::array<ZDataRenderBasicProperties*, 2> AppearanceRecords(const QUuid& euid) const;
    // The renderers of the source (shown and parked) take the value with its hook where they differ.
    template <typename Value>
    void ShareWithRenderers(const QUuid& euid, Value ZDataRenderBasicProperties::*member, Value value,
        void (ZDataRenderBasicProperties::*hook)());
    void ShowLatestStep(ZData::IDataSource* source, bool hideForNewRun, const ZDataToken& runToken);
    ZData::IDataSource* FindSource(const QUuid& euid) const;
    void Adopt(ZTwoDimensionDataRender* renderer);
    static void Forget(ZTwoDimensionDataRender* renderer);
    void LeaveAggregator(ZTwoDimensionDataRender* renderer);
    // The shown and active flags are kept for reattaching unless the renderer is parked (hidden anyway).
    void Detach(
        ZTwoDimensionDataRender* renderer, ITwoDimensionDataRendererOwner* owner, bool remember = true);
    // On the main undo stack, or done for good without one; in a macro of that text.
    static void PushCommand(QUndoCommand* command);
    static void PushInMacro(const QString& text, QUndoCommand* command);
    // Through an undo command on the main stack when undoable.
    static void ChangeShown(ZTwoDimensionDataRender* renderer, bool show, bool undoable);
    void RecomputeRangesAfterAdding();
    static int TakeNextInstanceId();
    // A renderer that loading could not use: out of every list and the aggregator, then deleted.
    void DiscardRenderer(ZTwoDimensionDataRender* renderer);
    void LoadRenderers(const QDomElement& element);
    void RecomputeRangesAfterListChange();
    ZTwoDimensionDataRender* FindOrCreateRendererForDataSet(
        const ZDataToken& input, const ZAvailableDataSetListItem& item, bool& created);
    void PushScaleRestoration(bool pushUndo);
    // The margins beyond the data's extent low to high together take at most a share of the axis.
    static void BoundMargins(double low, double high, double& minimum, double& maximum);
    // The data's extent widened by the axis's margin and the markers', bounded as above.
    void PadFittedRange(ZLinearAxis* axis, bool dependent, double& minimum, double& maximum) const;
    // A locked axis follows the range as its lock allows; false for an unlocked one.
    static bool MoveLockedAxis(ZLinearAxis* axis, double minimum, double maximum);
    // A restoration: the range padded for the axis and the markers.
    void FitAxisToRange(ZLinearAxis* axis, bool dependent, double minimum, double maximum);
    // A fit of the data range (the extent low to high with its margins), which may widen to zero.
    void FitAxisToDataRange(
        ZLinearAxis* axis, bool dependent, double minimum, double maximum, double low, double high);
    // The independent axis after a change that reported no independent range.
    void RestoreIndependentFallback(ZLinearAxis* axis, ZPlotArea* plotArea);
    template <typename Apply> void ForwardTrialEvent(Apply apply);
    void TellInputChange(bool begin, bool skipCurveFits);
    // A token the repository no longer knows (its measurement deleted meanwhile) is refused with a log line.
    bool IsKnownToken(const ZDataToken& token, const char* request) const;
    void UnsubscribeIndependent(ZData::IDataMeasurement* measurement);
    ZData::IDataMeasurement* FindMeasurement(const ZDataToken& token) const;
    // The unit the dependent axis shows its measurement in; -1 without axis or measurement.
    int GetAxisUnit() const;

    ZDataRenderBasicProperties* mBasicProperties = nullptr;
    QMap<QUuid, ZDataRenderBasicProperties*> mInputProperties;
    QList<ZData::IDataSource*> mSubscribedSources;
    QList<ZDataToken*> mInputs;
    ZDataToken mIndependentToken;
    ZGuardedRenderSetOwner mPlotArea;
    bool mActive = true;
    ZTwoDimensionDataRenderAggregator* mRendererAggregator = nullptr;
    ITwoDimensionDataRenderAggregatorOwner* mRenderSetAggregator = nullptr;
    QPointer<ZLinearAxis> mDependentAxis;
    QList<ZTwoDimensionDataRender*> mRenderers;
    QList<ZTwoDimensionDataRender*> mParkedRenderers;
    QList<ZTwoDimensionDataRender*> mDetachedRenderers;
    QMap<QUuid, ZHeldRenderers*> mHeldRenderers;
    ZAxisUsage mAxisUsage;
    int mInstanceId = 0;
    bool mCalibrationRunsOnly = false;
    // Cleared while a fit of the dependent axis alone waits for its ranges: its answer leaves the
    // independent axis as the display set it.
    bool mRestoreIndependent = true;
    // The dependent axis's ends when it was given a placeholder range; unset once it left them.
    std::optional<std::pair<double, double>> mPlaceholderRange;
    // While the renderers of run summaries are made again for the independent measurement.
    bool mFollowingRunValues = false;
    std::shared_ptr<char> mLifetime;
};
