/*
 * Writes a render set into a DOM element, rebuilds it from one, and hands out the numbers that
 * tell render sets apart. Load keeps a fixed order because later steps lean on earlier ones: the
 * dependent axis, then the inputs, then the renderers, which are accepted only for measurements
 * the set already displays. The numbers come from one process-wide counter, which Load raises to
 * the number it reads. At the end of a load, renderers whose two inputs are both data parameter
 * calculations may get their data sets linked.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <limits>

// The render set in the experiment file, and the program-wide numbering of render sets.

namespace {
Q_LOGGING_CATEGORY(renderSetFileLog, "velmarin.plot.renderset")

int gRenderSetCounter = 0;

// These names are the file format: renaming one leaves the matching values in existing files
// unread.
const QString InstanceIdentifierKey = QStringLiteral("ZRSInstanceIdentifier");
const QString InputElement = QStringLiteral("ZRSNonDataSelectorProvidedInputs");
// The misspelling is what saved files carry.
const QString RendererElement = QStringLiteral("ZRSIndividualRenederer");
const QString BasicPropertiesElement = QStringLiteral("ZTwoDimensionDataRenderBasicProperties");
} // namespace

// The counter holds the last number given, so the first set gets 1, and 0 is left for sets loaded
// without a number.
int ZRenderSet::TakeNextInstanceId()
{
    if (gRenderSetCounter == std::numeric_limits<int>::max()) {
        qCWarning(renderSetFileLog) << "render set numbers are used up; the new render set shares the last";
        return gRenderSetCounter;
    }
    return ++gRenderSetCounter;
}

// Tells what TakeNextInstanceId would return without using it up: 8 when the counter is at 7.
int ZRenderSet::PeekNextInstanceId()
{
    return gRenderSetCounter == std::numeric_limits<int>::max() ? gRenderSetCounter : gRenderSetCounter + 1;
}

void ZRenderSet::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    element.setAttribute(InstanceIdentifierKey, mInstanceId);
    if (ZLinearAxis* axis = mDependentAxis.data()) {
        // The place is asked afresh, as the axis may have moved; under an owner that is no
        // ZPlotArea the last known place is written.
        if (auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get()))
            mAxisUsage = plotArea->GetAxisUsage(axis);
        mAxisUsage.Save(element);
        axis->Save(element);
    }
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
    if (!element.isNull()) {
        bool isNumber = false;
        // toInt also fails for a missing attribute or a value outside the range of int, and both
        // end as number 0.
        const int loaded = element.attribute(InstanceIdentifierKey).toInt(&isNumber, 10);
        mInstanceId = isNumber ? loaded : 0;
        if (!isNumber)
            qCInfo(renderSetFileLog) << "a saved render set without a number loads as number 0";
        // With the counter at 5, loading number 12 raises it to 12 and the next new set gets 13;
        // loading 3 leaves it at 5.
        gRenderSetCounter = std::max(gRenderSetCounter, mInstanceId);

        if (!element.firstChildElement(BasicPropertiesElement).isNull())
            mBasicProperties->LoadBasicProperties(element);
        else if (const ZDataRenderBasicProperties* template_
            = mPlotArea ? mPlotArea->GetBasicProperties() : nullptr)
            mBasicProperties->CopyBasicProperties(*template_);

        auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get());
        // A file without the axis's place keeps the axis the render set was made with.
        if (plotArea && mDependentAxis)
            mAxisUsage = plotArea->GetAxisUsage(mDependentAxis.data());
        mAxisUsage.Load(element);
        // Without a ZPlotArea this is null, and the set ends up with no dependent axis even if it
        // had one.
        ZLinearAxis* axis = plotArea ? plotArea->GetAxis(mAxisUsage.mAxisRole, mAxisUsage.mIndex) : nullptr;
        if (!axis && plotArea)
            qCInfo(renderSetFileLog) << "a saved render set names no axis of its plot area; it shows none";
        // The old axis is released only while this set is its owner, so an axis that another set
        // has taken over keeps that owner.
        if (mDependentAxis && mDependentAxis != axis && mDependentAxis->GetOwner() == this)
            mDependentAxis->SetOwner(nullptr);
        mDependentAxis = axis;
        if (axis) {
            axis->SetOwner(this);
            axis->Load(element);
            ZDataToken shown;
            if (GetSelectedDataToken(axis, shown) && FindSource(shown.GetEUID()))
                AddInputToken(shown);
        }

        for (QDomElement child = element.firstChildElement(InputElement); !child.isNull();
             child = child.nextSiblingElement(InputElement)) {
            ZDataToken token;
            token.Load(child);
            if (FindSource(token.GetEUID()))
                AddInputToken(token);
            else
                qCInfo(renderSetFileLog) << "a saved input names no known measurement; left out";
        }
        // Runs once the inputs are complete. LoadRenderers has to follow them too, as it counts
        // their runs and rejects renderers of measurements that are not displayed.
        ResubscribeAllInputs();
        LoadRenderers(element);
        // The axis names its measurement as the loaded inputs ask.
        if (ZDataSelectorGraphicsItem* selector
            = mDependentAxis ? mDependentAxis->GetDataSelector() : nullptr)
            selector->SetShowName(mDependentAxis->GetSelectorNamingMode());
    }
    // A copy is walked, so linking may change mRenderers without upsetting the loop.
    for (ZTwoDimensionDataRender* renderer : QList<ZTwoDimensionDataRender*>(mRenderers))
        LinkDataParameterInputs(renderer);
}

// Keeps a saved entry only if it shows a known run that is not shown yet. The token is asked of
// the renderer, so a renderer has to be created and loaded before its entry can be judged.
void ZRenderSet::LoadRenderers(const QDomElement& element)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // Each renderer shows one run of an input: a file cannot ask for more renderers than that, and
    // entries past a few times that many are not even tried.
    int runs = 0;
    for (const ZDataToken* input : qAsConst(mInputs)) {
        if (ZData::IDataMeasurement* measurement = FindMeasurement(*input))
            runs += measurement->CountDataSets(ZData::IDataMeasurement::SelectAll);
    }
    // Three runs allow 28 attempts, so a 29th entry ends the loop; with no runs 16 are still
    // tried. Failed attempts count as well.
    const int attempts = 4 * runs + 16;
    int tried = 0;
    int skipped = 0;
    QSet<QUuid> shownRuns;
    for (const ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        shownRuns.insert(renderer->GetDataToken().GetDataSetID());
    auto* plotArea = dynamic_cast<ZPlotArea*>(mPlotArea.get());
    for (QDomElement child = element.firstChildElement(RendererElement); !child.isNull();
         child = child.nextSiblingElement(RendererElement)) {
        if (tried == attempts) {
            qCWarning(renderSetFileLog) << "a saved render set lists more renderers than its runs; the rest"
                                        << "are left out";
            break;
        }
        ++tried;
        ZData::IDataBundle2D* bundle = CreateBundle();
        if (!bundle) {
            ++skipped;
            continue;
        }
        ZTwoDimensionDataRender* renderer = CreateRenderer(mPlotArea ? mPlotArea->GetDataArea() : nullptr,
            bundle, GetIndependentAxis(), mDependentAxis.data(), plotArea, true, false);
        if (!renderer) {
            ++skipped;
            continue;
        }
        renderer->LoadBasicProperties(child);
        const ZDataToken token = renderer->GetDataToken();
        ZDataToken measurement;
        token.MakeMeasurementWide(measurement);
        // Without a repository no entry is known. Otherwise the token needs a source, its
        // measurement must be displayed by this set, and the repository must hold the data set.
        const bool known = repository && !token.GetEUID().isNull() && IsTokenDisplayed(measurement)
            && repository->GetDataSetOfToken(token);
        if (!known || shownRuns.contains(token.GetDataSetID())) {
            DiscardRenderer(renderer);
            ++skipped;
            continue;
        }
        // Recorded only on acceptance, so of two entries for one run the first stays and the
        // second is discarded.
        shownRuns.insert(token.GetDataSetID());
    }
    if (skipped > 0) {
        qCInfo(renderSetFileLog) << skipped
                                 << "saved renderers name no run of the render set's measurements, or one "
                                    "already shown; left out";
    }
}

// The lists, Forget and LeaveAggregator come before the delete, so that they work on a live
// renderer and the lists keep no dangling pointer. Callers must not touch the renderer afterwards.
void ZRenderSet::DiscardRenderer(ZTwoDimensionDataRender* renderer)
{
    mRenderers.removeAll(renderer);
    mParkedRenderers.removeAll(renderer);
    Forget(renderer);
    LeaveAggregator(renderer);
    delete renderer;
}

// Links the data sets behind a renderer whose inputs are both data parameter calculations, input 0
// being the independent side and input 1 the dependent. A hidden renderer, another kind of input
// or an unread dependent side ends it without linking.
void ZRenderSet::LinkDataParameterInputs(ZTwoDimensionDataRender* renderer)
{
    ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
    if (!bundle || !renderer->GetBasicProperties().mShowRenderer)
        return;
    ZData::IDataMeasurement* independentMeasurement = bundle->GetInputMeasurement(0);
    ZData::IDataMeasurement* dependentMeasurement = bundle->GetInputMeasurement(1);
    auto* independent = dynamic_cast<ZData::IDataParameterCalculation*>(independentMeasurement);
    auto* dependent = dynamic_cast<ZData::IDataParameterCalculation*>(dependentMeasurement);
    if (!independent || !dependent)
        return;
    if (!bundle->GetInputDataRead(0)) {
        // The independent side reads the calculation's placeholder data set until trials come.
        const ZDataToken placeholder = independent->GetTokenForDataSet(QUuid());
        independent->ReceiveDataSet(placeholder.GetDataSetID(), 2048);
        bundle->SetInput(0, placeholder);
        if (!bundle->GetInputDataRead(0))
            return;
    }
    if (!bundle->GetInputDataRead(1))
        return;
    // Read after the step above, since the independent input may just have become the placeholder.
    const QUuid independentSet = bundle->GetInputToken(0).GetDataSetID();
    const QUuid dependentSet = bundle->GetInputToken(1).GetDataSetID();
    // A dependent data set that already has entries is left alone, so loading again does not link
    // it anew.
    if (!dependent->GetEntries(dependentSet).isEmpty())
        return;
    // Both sides get the same flag: false when both sources are of type 1015 or 1017, true when
    // just one of them is.
    const bool bothTrials = IsSourceType1015Or1017(independentMeasurement->GetSourceType())
        && IsSourceType1015Or1017(dependentMeasurement->GetSourceType());
    independent->LinkDataSet(independentSet, !bothTrials);
    dependent->LinkDataSet(dependentSet, !bothTrials);
}
