#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ISnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoDataPropertiesStatisticsChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAddData.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetDependentMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRendererVisibilityChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(renderSetLog, "velmarin.plot.renderset")

constexpr int32_t CompareSource = 16;
constexpr int32_t CompareSourceAndDataSet = 48;
constexpr int32_t CandidateDataSetFlags = 0x1000D;
constexpr int32_t CalibrationGroup = 1536;
constexpr int32_t FFTSnapshotGroup = 8;
constexpr int32_t SnapshotSourceType = 1010;
constexpr int32_t ShowLatestOnly = 1;
constexpr int32_t ShowAll = 2;
constexpr int32_t ShowRendererKind = 1;
constexpr int ReasonInputsAdded = 2;

int gRenderSetCounter = 0;

const QString InstanceIdentifierKey = QStringLiteral("ZRSInstanceIdentifier");
const QString InputElement = QStringLiteral("ZRSNonDataSelectorProvidedInputs");
const QString RendererElement = QStringLiteral("ZRSIndividualRenederer");
const QString BasicPropertiesElement = QStringLiteral("ZTwoDimensionDataRenderBasicProperties");

int32_t CompareModeFor(const ZDataToken& token)
{
    return token.IsMeasurementWide() ? CompareSource : CompareSourceAndDataSet;
}

bool TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t mode)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && repository->TokensMatch(first, second, mode);
}

// Groups that the run rule shows when the measurement is added (group 8 see below).
bool IsOrdinaryCandidateGroup(int32_t group)
{
    switch (group) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 10:
    case 11:
    case 12:
    case 2048:
    case 2049:
        return true;
    default:
        return false;
    }
}

void ProportionsOf(double low, double high, int& side, double& pos, double& neg)
{
    if (low <= 0.0 && 0.0 <= high) {
        if (high >= std::fabs(low)) {
            side = 3;
            pos = 1.0;
            neg = high != 0.0 ? std::fabs(low / high) : 0.0;
        } else {
            side = 2;
            neg = 1.0;
            pos = std::fabs(high / low);
        }
    } else if (high < 0.0) {
        side = 1;
        pos = 0.0;
        neg = high / low;
    } else {
        side = 0;
        pos = low / high;
        neg = 0.0;
    }
}
} // namespace

ZRenderSet::ZRenderSet(IRenderSetOwner* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator)
    : mPlotArea(plotArea)
    , mRenderSetAggregator(aggregator)
    , mInstanceId(++gRenderSetCounter)
    , mLifetime(std::make_shared<char>(0))
{
    mBasicProperties = new ZDataRenderBasicProperties;
    if (mPlotArea) {
        if (ZDataRenderBasicProperties* template_ = mPlotArea->GetBasicProperties())
            mBasicProperties->CopyBasicProperties(*template_);
    }
    if (mRenderSetAggregator)
        mRendererAggregator = new ZTwoDimensionDataRenderAggregator(this, mRenderSetAggregator);
}

ZRenderSet::~ZRenderSet()
{
    while (!mSubscribedSources.isEmpty())
        UnsubscribeDataSource(mSubscribedSources.first());
    RemoveAllRenderers();
    delete std::exchange(mRendererAggregator, nullptr);
    if (mDependentAxis)
        mDependentAxis->SetOwner(nullptr);
    qDeleteAll(mInputs);
    mInputs.clear();
    qDeleteAll(mInputProperties);
    mInputProperties.clear();
    delete mBasicProperties;
}

bool ZRenderSet::AskRenderSet(ZLinearAxis* axis)
{
    auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get());
    return plotArea != nullptr && plotArea->AskRenderSet(axis);
}

void ZRenderSet::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    element.setAttribute(InstanceIdentifierKey, mInstanceId);
    QDomDocument document = element.ownerDocument();
    for (ZDataToken* input : qAsConst(mInputs)) {
        QDomElement child = document.createElement(InputElement);
        input->Save(child);
        element.appendChild(child);
    }
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        QDomElement child = document.createElement(RendererElement);
        renderer->SaveBasicProperties(child);
        element.appendChild(child);
    }
}

void ZRenderSet::Load(const QDomElement& element)
{
    if (element.isNull())
        return;
    bool isNumber = false;
    const int loaded = element.attribute(InstanceIdentifierKey).toInt(&isNumber, 10);
    mInstanceId = isNumber ? loaded : 0;
    gRenderSetCounter = std::max(gRenderSetCounter, mInstanceId);

    if (!element.firstChildElement(BasicPropertiesElement).isNull())
        mBasicProperties->LoadBasicProperties(element);
    else if (const ZDataRenderBasicProperties* template_
        = mPlotArea ? mPlotArea->GetBasicProperties() : nullptr)
        mBasicProperties->CopyBasicProperties(*template_);

    for (QDomElement child = element.firstChildElement(InputElement); !child.isNull();
         child = child.nextSiblingElement(InputElement)) {
        ZDataToken token;
        token.Load(child);
        if (FindSource(token.GetEUID()))
            AddInputToken(token);
        else
            qCInfo(renderSetLog) << "a saved input names no known measurement; left out";
    }
    ResubscribeAllInputs();

    for (QDomElement child = element.firstChildElement(RendererElement); !child.isNull();
         child = child.nextSiblingElement(RendererElement)) {
        ZData::IDataBundle2D* bundle = CreateBundle();
        if (!bundle) {
            qCInfo(renderSetLog) << "no bundle for a saved renderer; left out";
            continue;
        }
        ZTwoDimensionDataRender* renderer
            = CreateRenderer(mPlotArea ? mPlotArea->GetDataArea() : nullptr, bundle, GetIndependentAxis(),
                mDependentAxis.data(), dynamic_cast<ZPlotArea*>(mPlotArea.get()), true, false);
        if (renderer)
            renderer->LoadBasicProperties(child);
    }
}

QString ZRenderSet::GetOwnerName() const
{
    return QStringLiteral("ZRenderSet");
}

void ZRenderSet::SetPlotArea(ZPlotArea* plotArea)
{
    if (!plotArea) {
        mPlotArea = nullptr;
        return;
    }
    SetRenderSetAggregator(plotArea->GetRenderSetAggregator());
    IRenderSetOwner* previous = mPlotArea;
    IRenderSetOwner* next = plotArea;
    if (previous && previous != next) {
        for (const ZDataToken* input : qAsConst(mInputs))
            previous->InputRemoved(this, *input);
    }
    mPlotArea = next;
    if (previous != next) {
        for (const ZDataToken* input : qAsConst(mInputs))
            next->InputAdded(this, *input);
    }
    ZLinearAxis* independentAxis = plotArea->GetIndependentAxis();
    const ZDataToken independentToken = plotArea->GetIndependentToken();
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        renderer->SetPlotArea(plotArea);
        if (previous != next) {
            renderer->SetXAxis(independentAxis);
            // A renderer made without a plot area draws over nothing yet: it takes the pane's measurement.
            ZData::IDataBundle2D* bundle = renderer->GetBundle();
            if (!previous && bundle && !independentToken.GetEUID().isNull() && !bundle->HasInputDataSource(0))
                bundle->SetInput(0, independentToken);
            if (renderer->mShowRenderer)
                renderer->ShowRendererChanged();
        }
        renderer->FitToDataArea();
    }
}

void ZRenderSet::SetRenderSetAggregator(ITwoDimensionDataRenderAggregatorOwner* aggregator)
{
    if (aggregator == mRenderSetAggregator)
        return;
    mRenderSetAggregator = aggregator;
    if (mRendererAggregator)
        mRendererAggregator->SetOwner(aggregator);
}

void ZRenderSet::SetFont(const QFont& font)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        renderer->GetBasicProperties().SetFont(font);
    }
}

namespace {
// On the main stack, which carries it out; without one it is carried out and dropped.
void PushOrRun(QUndoCommand* command, bool push)
{
    ZUndoStack* stack = push ? ZUndoStack::Instance() : nullptr;
    if (stack) {
        stack->Push(command);
        return;
    }
    command->redo();
    delete command;
}

double OffsetFor(int kind, double current, double x, const ZLinearAxis& axis)
{
    const ZLinearScaleValues& scale = axis.GetScaleValues();
    const double minorCount = scale.GetNumberOfMinorDivisions();
    const double minorStep = scale.GetMajorDivisionSize() / (minorCount > 0.0 ? minorCount : 1.0);
    switch (kind) {
    case 1:
        return x;
    case 2:
        return current + x * minorStep;
    case 3:
        return current - x * minorStep;
    default:
        return 0.0;
    }
}
} // namespace

void ZRenderSet::SetOffsetsUndoable(int axes, int kind, double x)
{
    ZLinearAxis* independent = GetIndependentAxis();
    if (!mDependentAxis || !independent || axes < 0 || axes > 2)
        return;
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (axes != 2) {
            const double value = OffsetFor(kind, properties.mDependentOffset, x, *mDependentAxis);
            PushOrRun(new ZRedoUndoBasicPropertyChange(
                          &properties, ZDataRenderBasicProperties::KindDependentOffset, value),
                true);
        }
        if (axes != 1) {
            const double value = OffsetFor(kind, properties.mIndependentOffset, x, *independent);
            PushOrRun(new ZRedoUndoBasicPropertyChange(
                          &properties, ZDataRenderBasicProperties::KindIndependentOffset, value),
                true);
        }
    }
}

void ZRenderSet::SetAreaUnderCurveUndoable(bool show)
{
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
        PushOrRun(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(),
                      ZDataRenderBasicProperties::KindShowAreaUnderCurve, show),
            true);
    }
}

void ZRenderSet::SetSmoothingSpanUndoable(int span)
{
    QList<ZTwoDimensionDataRender*> active;
    GetActiveRenderers(active);
    for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
        PushOrRun(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(),
                      ZDataRenderBasicProperties::KindDataSmoothingSpan, int32_t(span)),
            true);
    }
}

void ZRenderSet::SetTokenRenderersVisible(const ZDataToken& token, bool visible, bool pushUndo)
{
    const int flags = token.IsMeasurementWide() ? 16 : 48;
    QList<QUndoCommand*> commands;
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (properties.mShowRenderer && !properties.mLockRenderer && renderer->UsesDataToken(token, flags))
            commands.append(new ZRedoUndoRendererVisibilityChange(&renderer->GetBasicProperties(), visible));
    }
    for (QUndoCommand* command : qAsConst(commands))
        PushOrRun(command, pushUndo);
}

void ZRenderSet::SetStatisticsUndoable(bool selected, bool tabular, const QVector<int>& codes, bool pushUndo)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (!renderer->GetBasicProperties().mActive)
            continue;
        PushOrRun(new ZRedoUndoDataPropertiesStatisticsChange(&renderer->GetBasicProperties(), selected,
                      tabular, codes.contains(0), codes.contains(1), codes.contains(2), codes.contains(3),
                      codes.contains(4)),
            pushUndo);
    }
}

void ZRenderSet::ShowLatestDataSet(const ZDataToken& token)
{
    ZData::IDataSource* source = FindSource(token.GetEUID());
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (!measurement || dynamic_cast<ZData::ISingleValueDataSource*>(source))
        return;
    ShowRunsOfSource(source, false);
    QList<ZDataSet*> runs;
    GetCandidateRuns(token, runs);
    if (runs.isEmpty())
        return;
    const ZDataToken latest = runs.last()->GetToken();
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (renderer->UsesDataToken(latest, CompareSourceAndDataSet)) {
            renderer->SetShown(true);
            return;
        }
    }
    if (latest.GetEUID().isNull() || latest.IsMeasurementWide())
        return;
    if (ZTwoDimensionDataRender* renderer = CreateRendererForRun(latest, false))
        renderer->SetShown(true);
}

void ZRenderSet::StoreDataRangeAsCommanded()
{
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    bool hasY = false;
    // Whatever it answers; the axis refuses the 0 to 0 of no data.
    GetDataRange(mins, maxs, hasY);
    if (mDependentAxis)
        mDependentAxis->SetLastCommandedRange(mins[1], maxs[1]);
}

ZLinearAxis* ZRenderSet::GetDependentAxis() const
{
    return mDependentAxis.data();
}

void ZRenderSet::SetDependentAxis(ZLinearAxis* axis)
{
    mDependentAxis = axis;
    if (axis)
        axis->SetOwner(this);
}

void ZRenderSet::Adopt(ZTwoDimensionDataRender* renderer)
{
    if (!mRenderers.contains(renderer)) {
        mRenderers.append(renderer);
        renderer->SetOwner(this);
        renderer->SetCurveFitOwner(this);
    }
    mParkedRenderers.removeOne(renderer);
}

void ZRenderSet::Forget(ZTwoDimensionDataRender* renderer)
{
    renderer->SetOwner(nullptr);
    renderer->SetCurveFitOwner(nullptr);
}

void ZRenderSet::LeaveAggregator(ZTwoDimensionDataRender* renderer)
{
    // The aggregator must never keep a record of a renderer about to be deleted, nor a renderer let
    // go of the aggregator; the renderer's own second removal finds nothing.
    if (mRendererAggregator)
        mRendererAggregator->RemoveRenderer(renderer);
    renderer->SetAggregator(nullptr);
}

int ZRenderSet::GetDataSelectorMode() const
{
    return mInputs.size() > 1 ? 0 : 2;
}

ZDataToken ZRenderSet::GetDependentToken() const
{
    return mInputs.isEmpty() ? ZDataToken::Null() : *mInputs.first();
}

ZDataToken ZRenderSet::GetTokenAt(int index) const
{
    return index >= 0 && index < mInputs.size() ? *mInputs.at(index) : ZDataToken::Null();
}

int ZRenderSet::GetDisplayedDataSourceTokens(QVector<ZDataToken>& tokens) const
{
    for (const ZDataToken* token : mInputs)
        tokens.append(*token);
    return mInputs.size();
}

bool ZRenderSet::IsTokenDisplayed(const ZDataToken& token) const
{
    const int32_t mode = CompareModeFor(token);
    for (const ZDataToken* input : mInputs) {
        if (TokensMatch(token, *input, mode))
            return true;
    }
    return false;
}

void ZRenderSet::CollectDataSourceIds(QSet<QUuid>& ids) const
{
    for (const ZDataToken* input : mInputs)
        ids.insert(input->GetEUID());
}

bool ZRenderSet::GetDataRange(double mins[2], double maxs[2], bool& hasY)
{
    bool answer = false;
    bool independentSet = false;
    ZLinearAxis* independentAxis = GetIndependentAxis();
    ZLinearAxis* dependentAxis = mDependentAxis.data();
    if (mRendererAggregator) {
        const QList<ZPhysicalQuantity> dependent = mRendererAggregator->GetDependentRange();
        const QList<ZPhysicalQuantity> independent = mRendererAggregator->GetIndependentRange();
        if (dependent.size() >= 2 && dependent.at(0).IsSet() && dependent.at(1).IsSet()) {
            mins[1] = dependent.at(0).GetValue();
            maxs[1] = dependent.at(1).GetValue();
            hasY = true;
            if (dependentAxis)
                dependentAxis->PadRange(mins[1], maxs[1]);
            double unusedLow = 0.0, unusedHigh = 1.0;
            PadRangeForMarkers(false, true, unusedLow, unusedHigh, mins[1], maxs[1]);
            answer = true;
        }
        if (independent.size() >= 2 && independent.at(0).IsSet() && independent.at(1).IsSet()) {
            mins[0] = independent.at(0).GetValue();
            maxs[0] = independent.at(1).GetValue();
            independentSet = true;
            if (independentAxis)
                independentAxis->PadRange(mins[0], maxs[0]);
            double unusedLow = 0.0, unusedHigh = 1.0;
            PadRangeForMarkers(true, false, mins[0], maxs[0], unusedLow, unusedHigh);
        }
    }
    double low = 0.0, high = 0.0;
    if (dependentAxis && dependentAxis->GetCustomersValueRange(low, high)) {
        mins[1] = answer ? std::min(mins[1], low) : low;
        maxs[1] = answer ? std::max(maxs[1], high) : high;
        answer = true;
    }
    if (independentAxis && independentAxis->GetCustomersValueRange(low, high)) {
        mins[0] = independentSet ? std::min(mins[0], low) : low;
        maxs[0] = independentSet ? std::max(maxs[0], high) : high;
    }
    return answer;
}

void ZRenderSet::ScaleToFitData(bool dependent, bool independent)
{
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    bool hasY = false;
    if (GetDataRange(mins, maxs, hasY)) {
        if (dependent && mDependentAxis)
            mDependentAxis->SetRange(mins[1], maxs[1]);
        if (independent) {
            if (ZLinearAxis* axis = GetIndependentAxis())
                axis->SetRange(mins[0], maxs[0]);
        }
    } else if (mRendererAggregator) {
        // The answer comes back later through the plot area's collector.
        mRendererAggregator->RecomputeRanges(2);
    }
}

void ZRenderSet::RecomputeAggregatorRanges(int reason)
{
    if (mRendererAggregator)
        mRendererAggregator->RecomputeRanges(reason);
}

void ZRenderSet::SetIndependentAdapter(const ZAdapterSetting& setting)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (renderer->GetBasicProperties().mShowRenderer && renderer->GetBundle())
            renderer->GetBundle()->SetInputAdapter(0, setting);
    }
    RecomputeAggregatorRanges(2);
}

void ZRenderSet::GetRendererInputDefinitions(
    QVector<ZTwoDimensionDataRendererInputDefinition>& out, bool activeOnly) const
{
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (activeOnly && !renderer->GetBasicProperties().mActive)
            continue;
        ZTwoDimensionDataRendererInputDefinition definition(renderer);
        definition.SetKind(mInstanceId);
        out.append(definition);
    }
}

void ZRenderSet::GetRendererInputDefinitionsForToken(
    const ZDataToken& token, QVector<ZTwoDimensionDataRendererInputDefinition>& out) const
{
    const int32_t mode = CompareModeFor(token);
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (!renderer->UsesDataToken(token, mode))
            continue;
        ZTwoDimensionDataRendererInputDefinition definition(renderer);
        definition.SetKind(mInstanceId);
        out.append(definition);
    }
}

void ZRenderSet::SetIndependentUnitType(int unitType)
{
    for (const QList<ZTwoDimensionDataRender*>* list : { &mRenderers, &mParkedRenderers }) {
        for (ZTwoDimensionDataRender* renderer : *list) {
            if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
                bundle->SetInputUnit(0, unitType);
        }
    }
}

QUuid ZRenderSet::GetSelectionSetId() const
{
    ZData::IDataBundle2D* bundle = mRenderers.isEmpty() ? nullptr : mRenderers.first()->GetBundle();
    return bundle ? bundle->GetSelectionSetId() : QUuid();
}

ZLinearAxis* ZRenderSet::GetIndependentAxis() const
{
    return mPlotArea ? mPlotArea->GetIndependentAxis() : nullptr;
}

ZDataToken ZRenderSet::GetIndependentToken() const
{
    return mPlotArea ? mPlotArea->GetIndependentToken() : ZDataToken::Null();
}

QString ZRenderSet::GetIndependentSourceName() const
{
    return mPlotArea ? mPlotArea->GetIndependentSourceName() : PlotAreaNotAvailableText();
}

QString ZRenderSet::GetDataSourceName(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->GetDataSource(token.GetEUID()) : nullptr;
    return source ? source->GetDisplayShortName() : QStringLiteral("Unknown Data Source");
}

QString ZRenderSet::GetDataSourceLongName(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->GetDataSource(token.GetEUID()) : nullptr;
    return source ? source->GetDisplayLongName() : QStringLiteral("Unknown Data Source");
}

bool ZRenderSet::GetZeroProportions(
    int& sideX, double& posX, double& negX, int& sideY, double& posY, double& negY)
{
    double mins[2] = { 0.0, 0.0 };
    double maxs[2] = { 0.0, 0.0 };
    bool hasY = false;
    if (!GetDataRange(mins, maxs, hasY)) {
        mins[0] = -1.0;
        maxs[0] = 10.0;
        mins[1] = -1.0;
        maxs[1] = 1.0;
    }
    ProportionsOf(mins[0], maxs[0], sideX, posX, negX);
    ProportionsOf(mins[1], maxs[1], sideY, posY, negY);
    return hasY;
}

bool ZRenderSet::PadRangeForMarkers(
    bool padIndependent, bool padDependent, double& xMin, double& xMax, double& yMin, double& yMax) const
{
    bool found = false;
    double margins[4] = { 0.0, 0.0, 0.0, 0.0 };
    for (const ZTwoDimensionDataRender* renderer : mRenderers) {
        double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
        if (!renderer->GetBasicProperties().mShowRenderer
            || !renderer->GetMarkerMargins(left, right, bottom, top))
            continue;
        found = true;
        margins[0] = std::max(margins[0], left);
        margins[1] = std::max(margins[1], right);
        margins[2] = std::max(margins[2], bottom);
        margins[3] = std::max(margins[3], top);
    }
    if (!found)
        return false;
    const ZLinearAxis* independent = mPlotArea ? mPlotArea->GetIndependentAxis() : nullptr;
    const ZLinearAxis* dependent = mDependentAxis.data();
    auto span = [](const ZLinearAxis* axis, double pixels, double low, double high) {
        return axis ? axis->PixelsToValueSpanForRange(int(pixels), low, high) : 0.0;
    };
    const double left = span(independent, margins[0], xMin, xMax);
    const double right = span(independent, margins[1], xMin, xMax);
    const double bottom = span(dependent, margins[2], yMin, yMax);
    const double top = span(dependent, margins[3], yMin, yMax);
    if (padIndependent) {
        xMin -= left;
        xMax += right;
    }
    if (padDependent) {
        yMin -= bottom;
        yMax += top;
    }
    return true;
}

ZData::IDataSource* ZRenderSet::FindSource(const QUuid& euid) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
}

void ZRenderSet::PushCommand(QUndoCommand* command)
{
    if (ZUndoStack* stack = ZUndoStack::Instance()) {
        stack->Push(command);
        return;
    }
    command->redo();
    delete command;
}

void ZRenderSet::RequestMeasurementChange(
    ZLinearAxis*, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    PushCommand(new ZRedoUndoRenderSetDependentMeasurementChange(
        this, newToken, oldToken, GetDataSourceName(newToken), false));
}

void ZRenderSet::ReplaceMeasurement(ZLinearAxis*, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    PushCommand(new ZRedoUndoRenderSetDependentMeasurementChange(
        this, newToken, oldToken, GetDataSourceName(newToken), true));
}

void ZRenderSet::AddAxis()
{
    if (auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get()))
        plotArea->AddAxis();
}

void ZRenderSet::RemoveAxis(ZLinearAxis* axis)
{
    if (auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get()))
        plotArea->RemoveAxis(axis);
}

void ZRenderSet::AddPlotArea(ZLinearAxis* axis)
{
    if (auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get()))
        plotArea->AddPlotArea(axis);
}

void ZRenderSet::RemovePlotArea(ZLinearAxis* axis)
{
    if (auto* plotArea = dynamic_cast<ILinearAxisOwner*>(mPlotArea.get()))
        plotArea->RemovePlotArea(axis);
}

void ZRenderSet::AddMeasurementUndoable(const ZDataToken& token)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (renderer->UsesDataToken(token, CompareModeFor(token)))
            return;
    }
    const QString name = GetDataSourceName(token);
    const QString text = ZRenderSetRedoUndoAddOrRemoveRenderer::DescribeChange(*this, token, name, true);
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(text);
    PushCommand(new ZRedoUndoRenderSetAddData(this, token, name));
    if (stack)
        stack->EndMacro();
}

QList<ZDataToken> ZRenderSet::GetInputTokens() const
{
    QList<ZDataToken> tokens;
    for (const ZDataToken* input : mInputs)
        tokens.append(*input);
    return tokens;
}

bool ZRenderSet::AddInputToken(const ZDataToken& token)
{
    ZDataToken wide;
    token.MakeMeasurementWide(wide);
    for (const ZDataToken* input : mInputs) {
        if (input->GetEUID() == wide.GetEUID() && input->GetDataSetID() == wide.GetDataSetID()
            && input->GetUnitType() == wide.GetUnitType())
            return false;
    }
    mInputs.append(new ZDataToken(wide));
    if (!mInputProperties.contains(wide.GetEUID()))
        SetRendererAppearance(wide.GetEUID(), nullptr);
    return true;
}

bool ZRenderSet::AddInputAndTell(const ZDataToken& token)
{
    if (!AddInputToken(token))
        return false;
    if (mPlotArea)
        mPlotArea->InputAdded(this, token);
    return true;
}

void ZRenderSet::AddInput(const ZDataToken& token, bool createRenderers, bool undoable)
{
    AddInputWithRunList(token, createRenderers, false, {}, undoable);
}

void ZRenderSet::AddInputWithRunList(const ZDataToken& token, bool createRenderers, bool useRunList,
    QVector<ZAvailableDataSetListItem> runList, bool undoable)
{
    ZDataToken wide;
    token.MakeMeasurementWide(wide);
    if (token.IsMeasurementWide() && IsTokenDisplayed(token)) {
        if (mPlotArea)
            mPlotArea->InputAdded(this, token);
    } else if (!token.IsMeasurementWide() && IsTokenDisplayed(wide)) {
        if (mPlotArea && mPlotArea->GetBehaviorWhenNewDataSetAdded() == ShowLatestOnly)
            SetRenderersShownForToken(wide, false, undoable);
        ZTwoDimensionDataRender* existing = nullptr;
        for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
            if (renderer->UsesDataToken(token, CompareSourceAndDataSet))
                existing = renderer;
        }
        if (existing)
            ChangeShown(existing, true, undoable);
        else
            CreateRendererForRun(token, true);
    } else {
        if (AddInputToken(token) && mPlotArea)
            mPlotArea->InputAdded(this, token);
        RefreshAxisToken();
        // Subscribed before any bundle of its renderers: when the source is deleted the render set hears
        // it while the bundles still name the source, so that it finds the renderers to remove.
        if (ZData::IDataSource* source = FindSource(token.GetEUID()))
            SubscribeToDataSource(source);
        if (createRenderers)
            AddRenderersForToken(
                token, useRunList, useRunList ? runList : QVector<ZAvailableDataSetListItem>());
        if (mInputs.size() == 1 && mPlotArea)
            mPlotArea->FirstInputAdded(this, token);
    }
    RecomputeRangesAfterAdding();
}

bool ZRenderSet::RemoveInput(const ZDataToken& token)
{
    const int32_t mode = CompareModeFor(token);
    bool removed = false;
    for (int index = 0; index < mInputs.size();) {
        if (!TokensMatch(token, *mInputs.at(index), mode)) {
            ++index;
            continue;
        }
        ZDataToken* input = mInputs.takeAt(index);
        UnsubscribeDataSource(FindSource(input->GetEUID()));
        delete input;
        removed = true;
    }
    return removed;
}

bool ZRenderSet::RemoveInputAndTell(const ZDataToken& token)
{
    const bool removed = RemoveInput(token);
    if (removed && mPlotArea)
        mPlotArea->InputRemoved(this, token);
    RefreshAxisToken();
    return removed;
}

int ZRenderSet::GetAxisUnit() const
{
    ZData::IDataBundle* bundle = mDependentAxis ? mDependentAxis->GetBundle() : nullptr;
    const int input = mDependentAxis ? mDependentAxis->GetBundleInput() : 0;
    // An input bound to nothing has no unit worth taking.
    return bundle && bundle->HasInputDataSource(input) ? bundle->GetInputUnit(input) : -1;
}

void ZRenderSet::RefreshAxisToken()
{
    if (!mDependentAxis)
        return;
    ZDataToken token = mInputs.isEmpty() ? ZDataToken::Null() : *mInputs.first();
    const int unit = GetAxisUnit();
    if (!mInputs.isEmpty() && unit != -1)
        token.SetUnitType(unit);
    mDependentAxis->SetMeasurement(token);
    if (ZDataSelectorGraphicsItem* selector = mDependentAxis->GetDataSelector())
        selector->SetShowName(mDependentAxis->GetSelectorNamingMode());
}

void ZRenderSet::RemoveRenderersOfToken(const ZDataToken& token)
{
    const int32_t mode = CompareModeFor(token);
    for (int index = 0; index < mRenderers.size();) {
        ZTwoDimensionDataRender* renderer = mRenderers.at(index);
        if (!renderer->UsesDataToken(token, mode)) {
            ++index;
            continue;
        }
        mRenderers.removeAt(index);
        if (mPlotArea)
            mPlotArea->RendererRemoved(this, renderer, true);
        Forget(renderer);
        LeaveAggregator(renderer);
        delete renderer;
    }
    if (mPlotArea)
        mPlotArea->DataSetRemoved(this, token, true);
}

void ZRenderSet::ResubscribeAllInputs()
{
    for (const ZDataToken* input : qAsConst(mInputs)) {
        if (ZData::IDataSource* source = FindSource(input->GetEUID()))
            SubscribeToDataSource(source);
    }
}

void ZRenderSet::GetCandidateRuns(const ZDataToken& token, QList<ZDataSet*>& out) const
{
    ZData::IDataSource* source = FindSource(token.GetEUID());
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (!measurement)
        return;
    // FFT snapshots are shown only from the snapshot measurement that holds FFT snapshots.
    auto* snapshots = source->GetSourceType() == SnapshotSourceType
        ? dynamic_cast<ZData::ISnapshotMeasurement*>(source)
        : nullptr;
    const bool showsFFTSnapshots
        = snapshots && snapshots->GetSnapshotType() == ZData::ISnapshotMeasurement::FFTSnapshot;
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, CandidateDataSetFlags);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        const int32_t group = dataSet->GetDataGroup();
        const bool candidate = mCalibrationRunsOnly
            ? group == CalibrationGroup
            : IsOrdinaryCandidateGroup(group) || (group == FFTSnapshotGroup && showsFFTSnapshots);
        if (candidate)
            out.append(dataSet);
    }
}

void ZRenderSet::AddRenderersForAllRuns(const ZDataToken& token)
{
    AddRenderersForToken(token, false, {});
}

void ZRenderSet::AddRenderersForToken(
    const ZDataToken& token, bool useRunList, QVector<ZAvailableDataSetListItem> runList)
{
    // Whichever way the runs were chosen, the ranges follow.
    struct RecomputeOnExit
    {
        ZRenderSet* mRenderSet;
        ~RecomputeOnExit() { mRenderSet->RecomputeRangesAfterAdding(); }
    } recompute { this };
    ZData::IDataSource* source = FindSource(token.GetEUID());
    if (!source) {
        qCInfo(renderSetLog) << "no data source for a shown token; no renderers";
        return;
    }
    if (dynamic_cast<ZData::ISingleValueDataSource*>(source)) {
        CreateRendererForRun(token, true);
        return;
    }
    if (IsDataParameterType(source->GetSourceType()) && useRunList) {
        auto* trials = dynamic_cast<ZData::ITrialMeasurement*>(source);
        if (!trials)
            return;
        const bool ownRun
            = token.GetEUID() == trials->GetTrialMeasurementEUID() && !token.GetDataSetID().isNull();
        const ZDataToken shown = ownRun ? token : trials->GetDefaultToken();
        for (const ZAvailableDataSetListItem& entry : qAsConst(runList))
            trials->RegisterRunListEntry(entry.mIdentifier, entry.mName);
        CreateRendererForRun(shown, true);
        return;
    }
    if (!dynamic_cast<ZData::IDataMeasurement*>(source))
        return;
    if (!token.IsMeasurementWide()) {
        CreateRendererForRun(token, true);
        return;
    }
    QList<ZDataSet*> candidates;
    GetCandidateRuns(token, candidates);
    if (candidates.isEmpty())
        return;
    if (useRunList) {
        bool created = false;
        for (const ZAvailableDataSetListItem& entry : qAsConst(runList)) {
            for (ZDataSet* run : qAsConst(candidates)) {
                if (run->GetID() == entry.mIdentifier || run->GetName() == entry.mName)
                    created = CreateRendererForRun(run->GetToken(), true) != nullptr || created;
            }
        }
        if (created)
            return;
    }
    const int behaviour = mPlotArea ? mPlotArea->GetBehaviorWhenNewDataSetAdded() : ShowLatestOnly;
    if (behaviour == ShowLatestOnly) {
        CreateRendererForRun(candidates.last()->GetToken(), true);
    } else if (behaviour == ShowAll) {
        for (ZDataSet* run : qAsConst(candidates))
            CreateRendererForRun(run->GetToken(), true);
    }
}

ZData::IDataBundle2D* ZRenderSet::CreateBundle()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return nullptr;
    ZData::IDataBundle* bundle = repository->CreateBundle2D(this);
    auto* twoColumns = dynamic_cast<ZData::IDataBundle2D*>(bundle);
    if (bundle && !twoColumns)
        repository->DeleteBundle(bundle);
    return twoColumns;
}

ZTwoDimensionDataRender* ZRenderSet::CreateRendererForRun(const ZDataToken& runToken, bool notify)
{
    ZData::IDataBundle2D* bundle = CreateBundle();
    if (!bundle) {
        qCWarning(renderSetLog) << "no bundle for a run; it stays without renderer";
        return nullptr;
    }
    bundle->UnlockInput(0);
    bundle->UnlockInput(1);
    ZDataToken token(runToken);
    // A unit that does not convert leaves the run in its own.
    const int axisUnit = GetAxisUnit();
    if (axisUnit != -1)
        token.SetUnitType(axisUnit);
    bundle->SetInput(1, token);
    if (!mPlotArea) {
        // Nothing draws it: give the bundle back rather than leak it.
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(bundle);
        return nullptr;
    }
    const ZDataToken independent = mPlotArea->GetIndependentToken();
    bundle->SetInput(0, independent);
    // While the plot area names no independent measurement, the run is drawn over its natural one.
    if (independent.GetEUID().isNull())
        bundle->BindNaturalIndependentInput();
    ZTwoDimensionDataRender* renderer
        = CreateRenderer(mPlotArea->GetDataArea(), bundle, mPlotArea->GetIndependentAxis(),
            mDependentAxis.data(), dynamic_cast<ZPlotArea*>(mPlotArea.get()), false, notify);
    mPlotArea->RendererCreated(token, notify);
    if (renderer)
        renderer->FitToDataArea();
    return renderer;
}

ZTwoDimensionDataRender* ZRenderSet::CreateRendererForAddedRun(const ZData::ZDataSetAddedEventArgs& args)
{
    auto* dataSet = static_cast<ZDataSet*>(args.mDataSet);
    return dataSet ? CreateRendererForRun(dataSet->GetToken(), true) : nullptr;
}

ZTwoDimensionDataRender* ZRenderSet::CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
    ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool keepDefaults, bool notify)
{
    // The renderer starts shown either way; the notice goes with the creation the caller reports.
    Q_UNUSED(notify);
    // A shown renderer joins the aggregator itself and leaves it when hidden.
    auto* renderer = new ZTwoDimensionDataRender(
        dataArea, bundle, this, this, xAxis, yAxis, plotArea, mRendererAggregator, false, true);
    if (const ZDataRenderBasicProperties* own = mPlotArea ? mPlotArea->GetBasicProperties() : nullptr) {
        renderer->mShowAreaUnderCurve = own->mShowAreaUnderCurve;
        renderer->ShowAreaUnderCurveChanged();
    }
    if (!keepDefaults) {
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (bundle->AreAllInputsValid()) {
            properties.CopyBasicProperties(*mBasicProperties);
        } else {
            properties.mShowDataPoints = false;
            properties.ShowDataPointsChanged();
            properties.mShowDataSymbol = false;
            properties.ShowDataSymbolChanged();
            properties.mLineStyle = 1;
            properties.LineStyleChanged();
            properties.mLineThicknessSetting = 2;
            properties.LineThicknessSettingChanged();
        }
    }
    return renderer;
}

void ZRenderSet::OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    if (!mActive || !mPlotArea)
        return;
    if (!mPlotArea->ShouldFollowNewDataSet(this, args)) {
        mPlotArea->HandleNewDataSet(this, args);
        return;
    }
    auto* dataSet = static_cast<ZDataSet*>(args.mDataSet);
    const ZDataToken runToken = dataSet ? dataSet->GetToken() : ZDataToken::Null();
    const int32_t group = args.mDataGroup;
    const bool ordinary = group == 1 || group == 2 || group == 3 || group == 7;
    if ((ordinary && !mCalibrationRunsOnly) || (group == CalibrationGroup && mCalibrationRunsOnly)) {
        ShowLatestStep(&measurement, false, runToken);
    } else if (group == 12 && !mCalibrationRunsOnly) {
        ShowLatestStep(&measurement, true, runToken);
    } else if (!(ordinary || group == 12 || group == CalibrationGroup)) {
        mPlotArea->HandleNewDataSet(this, args);
    }
}

void ZRenderSet::ShowLatestStep(ZData::IDataSource* source, bool hideForNewRun, const ZDataToken& runToken)
{
    if (mPlotArea->GetBehaviorWhenNewDataSetAdded() == ShowLatestOnly) {
        mPlotArea->SetRendererBatch(this, true);
        if (hideForNewRun)
            HideRenderersForNewRun(false);
        else
            ShowRunsOfSource(source, false);
        mPlotArea->SetRendererBatch(this, false);
        mPlotArea->RelayRenderSetQuery(runToken);
    }
    if (!runToken.GetEUID().isNull())
        CreateRendererForRun(runToken, true);
}

int ZRenderSet::ShowRunsOfSource(ZData::IDataSource* source, bool show)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (source && renderer->GetDataToken().GetEUID() == source->GetEUID()
            && properties.mShowRenderer != show && !properties.mLockRenderer)
            renderer->SetShown(show);
    }
    for (ZTwoDimensionDataRender* renderer : qAsConst(mParkedRenderers))
        renderer->SetShown(false);
    return mParkedRenderers.size();
}

int ZRenderSet::HideAllRenderers(bool keepShown)
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (mPlotArea && keepShown)
            renderer->FitToDataArea();
        renderer->RememberShownState();
        if (!keepShown)
            renderer->SetShown(false);
    }
    return mRenderers.size();
}

int ZRenderSet::HideRenderersForNewRun(bool keepShown)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (mPlotArea && keepShown)
            renderer->FitToDataArea();
        renderer->RememberShownState();
        if (keepShown)
            continue;
        if (renderer->GetBasicProperties().mLockRenderer) {
            const ZDataToken token = renderer->GetDataToken();
            auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(FindSource(token.GetEUID()));
            ZDataSet* dataSet
                = measurement && repository ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
            if (!dataSet || dataSet->GetDataGroup() != 12)
                continue;
        }
        renderer->SetShown(false);
    }
    return mRenderers.size();
}

void ZRenderSet::SetRenderersShownForToken(const ZDataToken& token, bool show, bool undoable)
{
    const int32_t mode = CompareModeFor(token);
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        if (renderer->UsesDataToken(token, mode) && renderer->GetBasicProperties().mShowRenderer != show)
            ChangeShown(renderer, show, undoable);
    }
}

void ZRenderSet::ChangeShown(ZTwoDimensionDataRender* renderer, bool show, bool undoable)
{
    ZUndoStack* stack = undoable ? ZUndoStack::Instance() : nullptr;
    if (!stack) {
        renderer->SetShown(show);
        return;
    }
    stack->Push(new ZRedoUndoBasicPropertyChange(&renderer->GetBasicProperties(), ShowRendererKind, show));
}

void ZRenderSet::RecomputeRangesAfterAdding()
{
    if (mRendererAggregator && mPlotArea && mPlotArea->GetAutoScalingBehaviorWhenNewDataSetAdded() != 0)
        mRendererAggregator->RecomputeRanges(ReasonInputsAdded);
}

void ZRenderSet::AddCurveFit(const QList<ZTwoDimensionDataRender*>&, int, bool)
{
}

void ZRenderSet::RemoveCurveFit(const QList<ZTwoDimensionDataRender*>&, int, bool)
{
}

void ZRenderSet::SetShowCurveFits(const QList<ZTwoDimensionDataRender*>&, bool show)
{
    if (ZDataRenderBasicProperties* plotArea = mPlotArea ? mPlotArea->GetBasicProperties() : nullptr)
        plotArea->SetShowCurveFits(show);
}

ZCurveFitDisplayItem* ZRenderSet::GetCurveFitForToken(const ZDataToken& token) const
{
    const int32_t mode = CompareModeFor(token);
    ZTwoDimensionDataRender* last = nullptr;
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (renderer->UsesDataToken(token, mode))
            last = renderer;
    }
    return last ? last->GetLastChildItem() : nullptr;
}

void ZRenderSet::SetRendererAppearance(const QUuid& euid, const ZDataRenderBasicProperties* record)
{
    const ZDataRenderBasicProperties* source
        = record ? record : (mPlotArea ? mPlotArea->GetBasicProperties() : nullptr);
    auto* copy = new ZDataRenderBasicProperties;
    if (source)
        copy->CopyBasicProperties(*source);
    AdoptRendererAppearance(euid, copy);
}

void ZRenderSet::AdoptRendererAppearance(const QUuid& euid, ZDataRenderBasicProperties* record)
{
    auto found = mInputProperties.find(euid);
    if (found == mInputProperties.end()) {
        mInputProperties.insert(euid, record);
        return;
    }
    if (found.value() != record)
        delete std::exchange(found.value(), record);
}

ZDataRenderBasicProperties* ZRenderSet::GetRendererAppearance(const QUuid& euid) const
{
    return mInputProperties.value(euid, nullptr);
}

ZDataRenderBasicProperties* ZRenderSet::TakeRendererAppearance(const QUuid& euid)
{
    return mInputProperties.take(euid);
}

void ZRenderSet::RemoveAllRenderers()
{
    for (QList<ZTwoDimensionDataRender*>* list : { &mRenderers, &mParkedRenderers, &mDetachedRenderers }) {
        const QList<ZTwoDimensionDataRender*> renderers = std::exchange(*list, {});
        for (ZTwoDimensionDataRender* renderer : renderers) {
            Forget(renderer);
            LeaveAggregator(renderer);
            delete renderer;
        }
    }
}

void ZRenderSet::Detach(ZTwoDimensionDataRender* renderer, ITwoDimensionDataRendererOwner* owner)
{
    renderer->RememberShownState();
    renderer->SetShown(false);
    renderer->mActive = false;
    renderer->ActiveChanged();
    renderer->SetAggregator(nullptr);
    // The axes are the plot area's and may go before the new owner lets go of the renderer.
    renderer->SetXAxis(nullptr);
    renderer->SetYAxis(nullptr);
    renderer->SetCurveFitOwner(nullptr);
    renderer->SetOwner(owner);
    if (mPlotArea)
        mPlotArea->RendererRemoved(this, renderer, false);
}

void ZRenderSet::DetachRenderers(ITwoDimensionDataRendererOwner* owner,
    QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked)
{
    renderers = std::exchange(mRenderers, {});
    parked = std::exchange(mParkedRenderers, {});
    for (const QList<ZTwoDimensionDataRender*>* list : { &renderers, &parked }) {
        for (ZTwoDimensionDataRender* renderer : *list)
            Detach(renderer, owner);
    }
}

void ZRenderSet::DetachRenderersOfToken(const ZDataToken& token, ITwoDimensionDataRendererOwner* owner,
    QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked)
{
    const int32_t mode = CompareModeFor(token);
    const auto take = [&](QList<ZTwoDimensionDataRender*>& from, QList<ZTwoDimensionDataRender*>& to) {
        to.clear();
        for (int index = 0; index < from.size();) {
            if (from.at(index)->UsesDataToken(token, mode))
                to.append(from.takeAt(index));
            else
                ++index;
        }
        for (ZTwoDimensionDataRender* renderer : qAsConst(to))
            Detach(renderer, owner);
    };
    take(mRenderers, renderers);
    take(mParkedRenderers, parked);
}

void ZRenderSet::AttachRenderers(
    QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked)
{
    for (ZTwoDimensionDataRender* renderer : std::exchange(renderers, {})) {
        mRenderers.append(renderer);
        renderer->SetOwner(this);
        renderer->SetCurveFitOwner(this);
        renderer->SetXAxis(GetIndependentAxis());
        renderer->SetYAxis(mDependentAxis.data());
        renderer->SetAggregator(mRendererAggregator);
        renderer->mActive = renderer->GetSavedActive();
        renderer->ActiveChanged();
        renderer->SetShown(renderer->GetSavedShowRenderer());
    }
    for (ZTwoDimensionDataRender* renderer : std::exchange(parked, {})) {
        mParkedRenderers.append(renderer);
        renderer->SetOwner(this);
        renderer->SetCurveFitOwner(this);
        renderer->SetXAxis(GetIndependentAxis());
        renderer->SetYAxis(mDependentAxis.data());
        renderer->SetAggregator(mRendererAggregator);
        // Parked renderers stay hidden, off the axes' lists.
        renderer->SetShown(false);
    }
}

void ZRenderSet::UpdateRendererGeometry()
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        renderer->FitToDataArea();
}

bool ZRenderSet::IsDataParameterType(int32_t type)
{
    return type >= 1014 && type <= 1017;
}
