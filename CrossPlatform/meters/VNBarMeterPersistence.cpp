/*
 * Writes the bar meter's state to XML and rebuilds the meter from it. Save puts one element of its
 * own under the parent, holding the settings, the active axis, a child per column, the run
 * selector and the statistic. Load reads them back in an order that matters: columns must exist
 * before the connected index can be judged, and the selectors must be loaded before the proxy
 * copies their settings. Values out of range are replaced by a fallback and logged, so a damaged
 * document still loads.
 */
#include "CrossPlatform/meters/VNBarMeter.h"

#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "CrossPlatform/meters/VNBarMeterDataSelectorProxy.h"
#include "CrossPlatform/meters/VNBarMeterRenderer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QtDebug>

namespace {
// Save and the load methods share these names, so changing one leaves that value unread in
// documents already saved.
const QString BarMeterElement = QStringLiteral("VNBarMeter");
const QString BarObjectElement = QStringLiteral("BarObject");
const QString RunPickerElement = QStringLiteral("RunPicker");
const QString StatisticsElement = QStringLiteral("Statistics");
const QString HorizontalKey = QStringLiteral("Horizontal");
const QString AutoScaleKey = QStringLiteral("AutoScale");
const QString ReadoutKey = QStringLiteral("ShowDigitalReadout");
const QString ConnectedKey = QStringLiteral("ConnectedBarIndex");
const QString GenericTypeKey = QStringLiteral("GenMeasTypeConstraint");
const QString UnitTypeKey = QStringLiteral("UnitTypeConstraint");
const QString UnitTextKey = QStringLiteral("UnitStringConstraint");
const QString ColumnCountKey = QStringLiteral("NumBars");
constexpr int LargestUnitType = 0xffff;

// A constraint from a file: -1 when absent, malformed or outside what a constraint can be.
int ReadConstraint(const QDomElement& element, const QString& name, int largest)
{
    bool ok = false;
    const int value = XmlIntAttributeOr(element, name, -1, &ok);
    // Absence is tested before the malformed case so that a missing attribute gives -1 without a
    // warning.
    if (!element.hasAttribute(name))
        return -1;
    // With a largest value of 65535, "70000" is logged and becomes -1, while a saved "-1" passes
    // as it is, because it already means no constraint.
    if (!ok || value < -1 || value > largest) {
        qWarning().noquote() << QStringLiteral("VNBarMeter: %1 \"%2\" is no constraint; none is kept")
                                    .arg(name, element.attribute(name));
        return -1;
    }
    return value;
}
} // namespace

void VNBarMeter::Save(QDomElement& parent)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(BarMeterElement);
    parent.appendChild(element);
    XmlWriteBoolAttribute(element, HorizontalKey, IsHorizontal());
    XmlWriteBoolAttribute(element, AutoScaleKey, mAutoScale);
    XmlWriteBoolAttribute(element, ReadoutKey, mShowDigitalReadout);
    XmlWriteIntAttribute(element, ConnectedKey, mConnectedBarIndex);
    XmlWriteIntAttribute(element, GenericTypeKey, mGenMeasTypeConstraint);
    XmlWriteIntAttribute(element, UnitTypeKey, mUnitTypeConstraint);
    // An empty text is left out; LoadConstraints gets an empty string back for the missing
    // attribute, so the round trip holds.
    if (!mUnitStringConstraint.isEmpty())
        element.setAttribute(UnitTextKey, mUnitStringConstraint);
    // The axis writes into the meter's own element, not a child, so its attribute names share one
    // space with the keys above. Load passes that same element to both axes.
    if (ZLinearAxis* axis = GetActiveAxis())
        axis->Save(element);
    // LoadColumns goes by the BarObject elements it finds and doesn't read this count.
    XmlWriteIntAttribute(element, ColumnCountKey, GetColumnCount());
    for (ZDataBarMeterColumn* column : mColumns) {
        QDomElement bar = document.createElement(BarObjectElement);
        element.appendChild(bar);
        column->Save(bar);
    }
    QDomElement run = document.createElement(RunPickerElement);
    element.appendChild(run);
    if (mRunSelector)
        mRunSelector->Save(run);
    XmlWriteFlaggedIntElement(
        element, StatisticsElement, mStatisticsChoice.mState, mStatisticsChoice.GetIndex());
}

// The first column is reused and must exist, since mColumns.first() is taken unchecked. If the
// element holds no BarObject, that column stays without a call to its Load.
void VNBarMeter::LoadColumns(const QDomElement& element)
{
    // A fresh meter has one column; a reload starts from one again.
    while (GetColumnCount() > 1)
        delete mColumns.takeLast();
    int loaded = 0;
    int dropped = 0;
    for (QDomElement bar = element.firstChildElement(BarObjectElement); !bar.isNull();
         bar = bar.nextSiblingElement(BarObjectElement)) {
        // The loop runs on past the limit only to count: three elements too many give one warning
        // that names 3.
        if (loaded == MaximumColumns) {
            ++dropped;
            continue;
        }
        ZDataBarMeterColumn* column = loaded == 0 ? mColumns.first() : CreateColumn();
        // A new column joins the list and takes the meter's current layout before its own Load.
        // The saved orientation comes later, when Load calls SetHorizontalLayout for the whole
        // meter.
        if (loaded > 0) {
            mColumns.append(column);
            if (IsHorizontal())
                column->SetHorizontalLayout(true);
        }
        column->Load(bar);
        ++loaded;
    }
    if (dropped > 0)
        qWarning().noquote() << QStringLiteral("VNBarMeter: %1 saved columns beyond the first %2 are dropped")
                                    .arg(dropped)
                                    .arg(MaximumColumns);
}

void VNBarMeter::LoadConstraints(const QDomElement& element)
{
    mGenMeasTypeConstraint = ReadConstraint(element, GenericTypeKey, std::numeric_limits<int>::max());
    mUnitTypeConstraint = ReadConstraint(element, UnitTypeKey, LargestUnitType);
    mUnitStringConstraint = element.attribute(UnitTextKey);
}

void VNBarMeter::LoadStatistics(const QDomElement& element)
{
    // Without the element the current statistic and its on/off state stay as they are.
    if (element.firstChildElement(StatisticsElement).isNull())
        return;
    bool enabled = false;
    int index = DefaultStatistic;
    XmlReadFlaggedIntElement(element, StatisticsElement, enabled, index);
    // The index is checked before it reaches SetIndex. With five names, 4 is accepted and 5 falls
    // back to DefaultStatistic, while the saved on/off state is still used.
    if (index < 0 || index >= mStatisticsChoice.GetNames().size()) {
        qWarning().noquote() << QStringLiteral(
            "VNBarMeter: statistic index %1 is none of the statistics; the "
            "mean is shown")
                                    .arg(index);
        index = DefaultStatistic;
    }
    mStatisticsChoice.SetIndex(index);
    mStatisticsChoice.mState = enabled;
    SetStatistics(mStatisticsChoice);
}

void VNBarMeter::Load(QDomElement& given)
{
    // The page hands back the element it gave Save, which holds the meter's own element.
    QDomElement element = given.firstChildElement(BarMeterElement);
    // If there is no such child, the element passed in is itself read as the meter's element.
    if (element.isNull())
        element = given;
    bool horizontal = false;
    XmlReadBoolAttribute(element, HorizontalKey, horizontal);
    XmlReadBoolAttribute(element, AutoScaleKey, mAutoScale);
    if (XmlReadBoolAttribute(element, ReadoutKey, mShowDigitalReadout)) {
        if (mRenderer)
            mRenderer->SetShowDigitalReadout(mShowDigitalReadout);
        update();
    }
    bool connectedRead = false;
    // Read here but judged only after LoadColumns, when it is known which columns have data.
    const int connected = XmlIntAttributeOr(element, ConnectedKey, -1, &connectedRead);
    LoadConstraints(element);
    for (ZLinearAxis* axis : { mVerticalAxis, mHorizontalAxis })
        if (axis)
            axis->Load(element);
    LoadColumns(element);
    Renumber();

    // The connected column must be a column with data; else the lowest column with data takes the role.
    const ZDataBarMeterColumn* candidate = connectedRead ? GetColumn(connected) : nullptr;
    // A saved -1 stands, without a warning, as long as no column has data. If the saved index is 3
    // but only columns 1 and 2 have data, the search below connects column 1.
    if (connectedRead && connected == -1 && !HasColumnData()) {
        mConnectedBarIndex = -1;
    } else if (candidate && candidate->HasDataSource()) {
        mConnectedBarIndex = connected;
    } else {
        mConnectedBarIndex = -1;
        for (int i = 0; i < mColumns.size() && mConnectedBarIndex < 0; ++i)
            if (mColumns.at(i)->HasDataSource())
                mConnectedBarIndex = i;
        // A document that has no such attribute gets the same search, but no warning.
        if (element.hasAttribute(ConnectedKey))
            qWarning().noquote() << QStringLiteral("VNBarMeter: connected column %1 is no column with data; "
                                                   "column %2 is connected")
                                        .arg(element.attribute(ConnectedKey))
                                        .arg(mConnectedBarIndex);
    }
    // With no connected column, -1 is raised to 0 and the run selector takes the first column's
    // bundle.
    if (mRunSelector && GetColumn(std::max(0, mConnectedBarIndex)))
        mRunSelector->SetData(0, GetColumn(std::max(0, mConnectedBarIndex))->GetBundle());
    UpdateColumnConstraints();

    if (mVerticalAxis && mHorizontalAxis) {
        // The measurement is looked for on the vertical axis, then on the horizontal one, then in
        // the first column with data. Only a vertical axis that has none is given the result.
        ZDataToken measurement = mVerticalAxis->GetInputToken();
        if (measurement.GetEUID().isNull())
            measurement = mHorizontalAxis->GetInputToken();
        for (int i = 0; i < mColumns.size() && measurement.GetEUID().isNull(); ++i)
            if (mColumns.at(i)->HasDataSource())
                measurement = GetColumnDataToken(i);
        if (mVerticalAxis->GetInputToken().GetEUID().isNull() && !measurement.GetEUID().isNull())
            mVerticalAxis->SetMeasurement(measurement);
    }
    SetHorizontalLayout(horizontal);
    // As when a column takes its data: the active axis names the bars once one has data.
    if (ZDataSelectorGraphicsItem* selector = GetAxisSelector(GetActiveAxis()))
        selector->setVisible(HasColumnData());
    QDomElement run = element.firstChildElement(RunPickerElement);
    // The saved run settings are loaded after SetData has given the selector its bundle.
    if (mRunSelector && !run.isNull())
        mRunSelector->Load(run);
    LoadStatistics(element);

    UpdateAppearance();
    SelectColumn(0);
    UpdateRunSymbolFlag();
    emit UpdateProperties(true);
    LayoutColumns();
    update();

    // This runs last because it reads what the loaded selectors now hold: naming from the first
    // column's selector, units from the active axis's. With no axis selector the proxy keeps its
    // own units setting.
    if (mSelectorProxy) {
        const ZDataSelectorGraphicsItem* first = mColumns.first()->GetDataSelector();
        const ZDataSelectorGraphicsItem* axisSelector = GetAxisSelector(GetActiveAxis());
        mSelectorProxy->Resynchronise(first ? first->GetShowMeasurementSymbol() : false,
            first ? first->GetShowChannelIDName() : true,
            first ? first->GetShowName() : VNBarMeterDataSelectorProxy::StandardNaming,
            axisSelector ? axisSelector->GetShowUnits() : mSelectorProxy->GetShowUnits());
    }
    ResetSelectorAdapter();
}
