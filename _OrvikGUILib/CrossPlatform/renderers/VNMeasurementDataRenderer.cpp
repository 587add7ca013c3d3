/*
 * Adds to the base renderer what a measured series needs: an area label, a statistics table, a
 * number format of its own and the saving and loading of these. An edit in the number format
 * adapter arrives at OnNumberFormatAdapterChanged and goes through SlotNFPropertiesTriggered to
 * the data bundle; a change in the bundle comes back through DependentNumberFormatChanged. Both
 * directions copy a format only while mOverrideNumberFormatter is on. SaveBasicProperties and
 * LoadBasicProperties share element names and must be changed together. The two annotations are
 * raw pointers, cleared by DeleteAnnotation or ReleaseAnnotation.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(measurementRendererLog, "velmarin.renderers.measurement")

// "%1 (%2)": a statistic with its run's name.
constexpr int MeasurementRendererRunLabelText = 10156;

// Without a workspace the answer is false, so a format change then counts as an edit and not as
// part of loading.
bool IsOpeningExperiment()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

// A saved flag of the area element: "0" or "1" only; anything else leaves the flag as it is.
void ReadFlagAttribute(const QDomElement& element, const QString& name, bool& flag)
{
    if (!element.hasAttribute(name))
        return;
    const QString text = element.attribute(name);
    if (text == QLatin1String("0") || text == QLatin1String("1"))
        flag = text == QLatin1String("1");
    else
        qCInfo(measurementRendererLog) << "unreadable flag" << name << "left as it was";
}
} // namespace

// These names are part of the saved format: after a change to one of them, settings in existing
// files are no longer found.
const QString VNMeasurementDataRenderer::AreaUnderCurveElement
    = QStringLiteral("VNMDRAreaUnderCurveAnnotation");
const QString VNMeasurementDataRenderer::TabularStatisticsElement
    = QStringLiteral("VNMDRTabularStatisticsAnnotation");
const QString VNMeasurementDataRenderer::OverrideNumberFormatterKey
    = QStringLiteral("SmartToolDeltaOverrideNumberFormatterY");
const QString VNMeasurementDataRenderer::NumberFormatElement
    = QStringLiteral("SmartToolDeltaNumberFormatterYAxis");
const QString VNMeasurementDataRenderer::InverseAreaSignKey
    = QStringLiteral("VNMDRAreaUnderCurveInverseSign");
const QString VNMeasurementDataRenderer::SelectionElement = QStringLiteral("LineGraphSelectionToolElement");

VNMeasurementDataRenderer::VNMeasurementDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
    ZGraphVisualLayerer* layerer, ITwoDimensionDataRendererOwner* owner,
    ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
    ZTwoDimensionDataRenderAggregator* aggregator, int scrollOnStart, bool show)
    : VNTwoDimensionDataRender(
        parent, bundle, owner, curveFitOwner, xAxis, yAxis, plotArea, aggregator, scrollOnStart != 0, show)
    , ZGraphVisualLayeringManagedElement(layerer)
{
    ZCommand::RegisterMetaType();
    if (layerer)
        layerer->AddItem(this);
    // No statistics overlays are made yet; the fallback to the plot area's own set follows.
    if (!TakeOverOwnerBasicProperties()) {
        ZPlotArea* area = GetPlotArea();
        if (ZDataRenderBasicProperties* own = area ? area->GetBasicProperties() : nullptr)
            TakeOverBasicProperties(*own);
    }
    RefreshSingleValueOverlay();
    connect(this, &VNMeasurementDataRenderer::SignalPropertiesTriggered, this,
        &VNMeasurementDataRenderer::SlotPropertiesTriggered);
    // Without an installed factory the adapter stays null, which is why the other methods test it
    // before use.
    if (IRendererAdapterFactory* factory = IRendererAdapterFactory::Installed())
        mNumberFormatAdapter
            = factory->MakeNumberFormatAdapter(ZResourceManager::GetString(NumberFormatAdapterNameText),
                [this](QObject* adapter) { OnNumberFormatAdapterChanged(adapter); });
}

VNMeasurementDataRenderer::~VNMeasurementDataRenderer()
{
    // Leaves the layerer first, so it holds no pointer to this renderer while the parts are being
    // deleted.
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
    for (ZCurveFitDisplayItem* item : qAsConst(mCurveFitItems)) {
        // Detached first, so that the item no longer points at a renderer in the middle of its own
        // destruction.
        item->SetDataRenderer(nullptr);
        delete item;
    }
    mCurveFitItems.clear();
    DeleteAnnotation(mAreaUnderCurveAnnotation);
    DeleteAnnotation(mTabularStatisticsAnnotation);
    // The adapter's callback captures this, so the adapter is released before the members and the
    // base part are torn down.
    mNumberFormatAdapter.reset();
}

// Takes the member by reference and leaves it null, so a second call does nothing. The context
// menu watch and the layerer entry are undone while the annotation still exists.
void VNMeasurementDataRenderer::DeleteAnnotation(ZAnnotationToolBase*& annotation)
{
    if (!annotation)
        return;
    WatchAnnotationContextMenu(annotation, false);
    if (ZGraphVisualLayerer* layerer = annotation->GetLayerer())
        layerer->RemoveItem(annotation);
    delete annotation;
    annotation = nullptr;
}

// Number format

void VNMeasurementDataRenderer::SetOverrideNumberFormatter(bool on)
{
    // Stores and announces the flag but sends no format; the bundle receives one in
    // SlotNFPropertiesTriggered.
    mOverrideNumberFormatter = on;
    emit UpdateProperty(this, "OverrideNumberFormatter", true);
}

// Without a factory or an adapter this is a default formatter, which is also what gets saved in
// that case.
ZNumberFormatter VNMeasurementDataRenderer::GetOwnNumberFormat() const
{
    IRendererAdapterFactory* factory = IRendererAdapterFactory::Installed();
    if (!factory || !mNumberFormatAdapter)
        return ZNumberFormatter();
    return factory->GetNumberFormat(*mNumberFormatAdapter);
}

void VNMeasurementDataRenderer::OnNumberFormatAdapterChanged(QObject* adapter)
{
    // The adapter reports through a plain callback, so sender() cannot be relied on to name it.
    // The member carries the origin for the length of this call and is then cleared, so later
    // calls are not mistaken for an edit.
    mAnnouncingAdapter = adapter;
    SlotNFPropertiesTriggered();
    mAnnouncingAdapter = nullptr;
}

void VNMeasurementDataRenderer::SlotNFPropertiesTriggered()
{
    QObject* origin = mAnnouncingAdapter ? mAnnouncingAdapter : sender();
    const bool ownAdapter = mNumberFormatAdapter && origin == mNumberFormatAdapter.get();
    // Editing the renderer's own format switches the override on, as the edit would otherwise have
    // no effect on the bundle. While an experiment opens, the saved flag has to stand. A call from
    // LoadBasicProperties has no announcing adapter, so it leaves the flag alone too.
    if (!IsOpeningExperiment() && ownAdapter && !mOverrideNumberFormatter) {
        mOverrideNumberFormatter = true;
        emit UpdateProperty(this, "OverrideNumberFormatter", true);
    }
    if (ZData::IDataBundle2D* bundle = GetBundle()) {
        // With the override off, the bundle keeps the format it already has.
        if (mOverrideNumberFormatter && mNumberFormatAdapter)
            bundle->SetInputNumberFormatter(DependentInput, GetOwnNumberFormat());
    }
    UpdateAreaUnderCurveText();
}

void VNMeasurementDataRenderer::DependentNumberFormatChanged(
    const ZData::ZInputNumberFormatterChangedEventArgs&)
{
    IRendererAdapterFactory* factory = IRendererAdapterFactory::Installed();
    ZData::IDataBundle2D* bundle = GetBundle();
    // Copies the bundle's new format into the adapter, which the properties dialog lists, so the
    // dialog and the plot agree. With the override off the adapter keeps its own format.
    if (mOverrideNumberFormatter && factory && mNumberFormatAdapter && bundle)
        factory->SetNumberFormat(
            *mNumberFormatAdapter, bundle->GetInputNumberFormatter(DependentInput), true);
    // Both texts are refreshed whether or not a format was copied.
    UpdateAreaUnderCurveText();
    UpdateTabularStatisticsValues();
}

// Property panel

QString VNMeasurementDataRenderer::GetMetaData(QString propertyName)
{
    // A name that matches neither branch still yields XML, with nothing filled in beyond the name.
    ZPropertyMetaData data(propertyName);
    if (propertyName == QLatin1String("OverrideNumberFormatter")) {
        data.SetCategory(ZResourceManager::GetString(11009));
        data.SetDisplayName(ZResourceManager::GetString(11321));
        data.SetToolTip(ZResourceManager::GetString(11322));
        data.SetWhatsThis(ZResourceManager::GetString(11323));
        data.SetCheckable(true);
        data.SetFacing(1);
        data.SetIntRange(1, 15, 1);
    } else if (propertyName == QLatin1String("Properties")) {
        data.SetDisplayName(ZResourceManager::GetString(11283));
        data.SetToolTip(ZResourceManager::GetString(11284));
        data.SetMenuSeparatorBefore(true);
        data.SetIcon(QStringLiteral("general_Options.ico"));
        data.SetFacing(4);
    }
    return data.ToXml();
}

// The area label comes before the table, and the table counts only while it is shown. On null,
// SlotPropertiesTriggered opens no dialog.
ZAnnotationToolBase* VNMeasurementDataRenderer::PropertiesAnnotation() const
{
    if (mAreaUnderCurveAnnotation && mAreaUnderCurveAnnotation->GetAnnotation())
        return mAreaUnderCurveAnnotation;
    if (mTabularStatisticsAnnotation && mShowTabularStatistics
        && mTabularStatisticsAnnotation->GetAnnotation())
        return mTabularStatisticsAnnotation;
    return nullptr;
}

void VNMeasurementDataRenderer::SlotPropertiesTriggered()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    ZAnnotationToolBase* annotation = PropertiesAnnotation();
    if (!workspace || !annotation)
        return;
    // The renderer brings the override flag and the adapter brings the format, so one dialog can
    // edit both.
    QList<QPair<QObject*, int>> objects { { this, 0 } };
    if (mNumberFormatAdapter)
        objects.append({ mNumberFormatAdapter.get(), 0 });
    // Stays a null rectangle if the annotation has no leader line, and is passed on like that.
    QRectF placement;
    if (ZAttachableAnnotation* attachable = annotation->GetAnnotation()) {
        if (ZSmartToolLine* line = attachable->GetLine())
            placement = line->sceneBoundingRect();
    }
    workspace->ShowItemPropertyDialog(this, objects, placement, GetUniqueId());
}

// Layering

void VNMeasurementDataRenderer::CollectDependentElements(
    std::vector<ZGraphVisualLayeringManagedElement*>& elements)
{
    if (mAreaUnderCurveAnnotation)
        elements.push_back(mAreaUnderCurveAnnotation);
}

ZGraphVisualLayeredItem VNMeasurementDataRenderer::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(RendererLayer, this);
}

void VNMeasurementDataRenderer::ReleaseAnnotation(ZAttachableAnnotation* annotation)
{
    // The table's part reports too since the renderer owns it: forget only the one that went.
    if (mTabularStatisticsAnnotation && mTabularStatisticsAnnotation->GetAnnotation() == annotation)
        mTabularStatisticsAnnotation = nullptr;
    else
        mAreaUnderCurveAnnotation = nullptr;
}

// Persistence

void VNMeasurementDataRenderer::SaveBasicProperties(QDomElement& parent)
{
    VNTwoDimensionDataRender::SaveBasicProperties(parent);
    // New elements are created by the parent's document, so a null parent ends the work after the
    // base's part.
    if (parent.isNull())
        return;
    QDomDocument document = parent.ownerDocument();
    ZAttachableAnnotation* area
        = mAreaUnderCurveAnnotation ? mAreaUnderCurveAnnotation->GetAnnotation() : nullptr;
    // The override flag, the number format and the area sign live inside this element, so they are
    // saved only together with a label whose box is shown.
    if (area && area->mShowBox) {
        QDomElement element = document.createElement(AreaUnderCurveElement);
        element.setAttribute(OverrideNumberFormatterKey, mOverrideNumberFormatter ? 1 : 0);
        XmlWriteNumberFormatter(element, NumberFormatElement, GetOwnNumberFormat());
        // The tool and its attachable part write into the same element, and loading reads both
        // back from it.
        mAreaUnderCurveAnnotation->WriteSettings(element);
        XmlWriteBoolAttribute(element, InverseAreaSignKey, mInverseAreaSign);
        area->WriteSettings(element);
        parent.appendChild(element);
    }
    // A hidden table leaves no element behind, and on loading a missing element means that no
    // table is made.
    if (mTabularStatisticsAnnotation && mShowTabularStatistics) {
        QDomElement element = document.createElement(TabularStatisticsElement);
        mTabularStatisticsAnnotation->WriteSettings(element);
        if (ZAttachableAnnotation* table = mTabularStatisticsAnnotation->GetAnnotation())
            table->WriteSettings(element);
        parent.appendChild(element);
    }
}

void VNMeasurementDataRenderer::LoadBasicProperties(const QDomElement& parent)
{
    VNTwoDimensionDataRender::LoadBasicProperties(parent);
    QDomElement area = parent.firstChildElement(AreaUnderCurveElement);
    if (!area.isNull()) {
        // The flag has to be read, and the format put into the adapter, before
        // SlotNFPropertiesTriggered runs below; that method passes the format to the bundle only
        // if the override is on.
        ReadFlagAttribute(area, OverrideNumberFormatterKey, mOverrideNumberFormatter);
        ZNumberFormatter format;
        if (!XmlReadNumberFormatter(area, NumberFormatElement, format)) {
            qCInfo(measurementRendererLog) << "number format of the area element unreadable; defaults kept";
            // Drops whatever the failed read may have left in the format, so it is not applied
            // half filled.
            format = ZNumberFormatter();
        }
        // Unannounced: a loaded format is no edit of the user's, whether or not a file is being opened.
        if (IRendererAdapterFactory* factory = IRendererAdapterFactory::Installed()) {
            if (mNumberFormatAdapter)
                factory->SetNumberFormat(*mNumberFormatAdapter, format, false);
        }
        SlotNFPropertiesTriggered();
        // An element without this attribute leaves the area sign as it was.
        if (area.hasAttribute(InverseAreaSignKey))
            XmlReadBoolAttribute(area, InverseAreaSignKey, mInverseAreaSign);
        // The label must exist before its settings can be read into it. It is tested again
        // afterwards, because the call may leave it null.
        if (!mAreaUnderCurveAnnotation)
            ShowAreaUnderCurveAnnotation();
        if (mAreaUnderCurveAnnotation) {
            mAreaUnderCurveAnnotation->ReadSettings(area);
            if (ZAttachableAnnotation* attachable = mAreaUnderCurveAnnotation->GetAnnotation())
                attachable->ReadSettings(area);
        }
    }
    // The selection elements and the table come with the selections and the annotations.
    const QDomElement table = parent.firstChildElement(TabularStatisticsElement);
    if (!table.isNull() && !mTabularStatisticsAnnotation)
        ShowTabularStatisticsAnnotation();
    if (!table.isNull() && mTabularStatisticsAnnotation) {
        mTabularStatisticsAnnotation->ReadSettings(table);
        if (ZAttachableAnnotation* attachable = mTabularStatisticsAnnotation->GetAnnotation()) {
            // The table element is const here, so a copy is passed; QDomElement copies refer to
            // the same node, and nothing is duplicated.
            QDomElement element = table;
            attachable->ReadSettings(element);
        }
    }
    // Runs the setter with the present flag after the loaded label and table have been made, so
    // they are in place when it is applied.
    SetShowRenderer(mShowRenderer);
    LoadSavedSelections(parent);
}

// Texts

QString VNMeasurementDataRenderer::StatisticText(int textId) const
{
    const QString statistic = ZResourceManager::GetString(textId);
    // Several runs on one plot: each box and table says whose figures it shows.
    ITwoDimensionDataRendererOwner* owner = GetOwner();
    ZData::IDataBundle2D* bundle = GetBundle();
    ZData::IDataInfo* run = bundle ? bundle->GetInputDataInfo(DependentInput) : nullptr;
    // The bare statistic name is enough for a single shown renderer. A run without a name is
    // treated the same way, which avoids a label ending in empty brackets.
    if (!owner || owner->GetShownRendererCount() < 2 || !run || run->GetName().isEmpty())
        return statistic;
    // "Mean" for a run called "Run 3" becomes "Mean (Run 3)". Both texts go into one arg call, so
    // a "%1" inside the run's name is not replaced in turn.
    return ZResourceManager::GetString(MeasurementRendererRunLabelText).arg(statistic, run->GetName());
}

QString VNMeasurementDataRenderer::GetMinimumText() const
{
    // Put together on each call, so the run's name appears or goes as the number of shown
    // renderers changes.
    return StatisticText(11493);
}

QString VNMeasurementDataRenderer::GetMaximumText() const
{
    return StatisticText(11495);
}

QString VNMeasurementDataRenderer::GetMeanText() const
{
    return StatisticText(11497);
}

QString VNMeasurementDataRenderer::GetStandardDeviationText() const
{
    return StatisticText(11499);
}

QString VNMeasurementDataRenderer::GetCountText() const
{
    return StatisticText(11500);
}

QString VNMeasurementDataRenderer::GetLabelWithUnitFormat() const
{
    return ZResourceManager::GetString(11420);
}

QString VNMeasurementDataRenderer::GetLabelFormat() const
{
    // The same resource text with which VNHistogramStatsRenderer joins a name and its value.
    return ZResourceManager::GetString(11421);
}
