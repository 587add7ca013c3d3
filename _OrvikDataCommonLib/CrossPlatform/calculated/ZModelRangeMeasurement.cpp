// ZModelRangeMeasurement: the one data set of a range, regenerated from the bound expression, and its
// saved form.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZModelRangeCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>

namespace {
// The attribute key for the data group; save writes it and load reads it, so a changed string
// makes load find no group in files saved earlier.
const QString RangeDataGroupKey = QStringLiteral("DataGroup");
const QString RangeDataSetElement = QStringLiteral("DataSetAttributes");

// One name shared by all ranges. As a static inside the function it is built on first call, so
// code that runs during static initialization can already use it; the reference lets the setter
// write it.
QString& RangeDataSetName()
{
    static QString name = QStringLiteral("!Range!");
    return name;
}
} // namespace

// The data set id is made here, before a data set exists; Install gives it to the data set it
// makes, and every later lookup goes by it.
ZModelRangeMeasurement::ZModelRangeMeasurement(const QUuid& euid)
    : ZCommonCalculationHolder<ZDataMeasurementFace<ZData::IModelRangeMeasurement>>(euid)
    , mRangeDataSetId(ZExperimentUIDManager::Instance().CreateUID())
{
    SetDataGroup(NaturalIndependentGroup);
    ZNumberFormatter formatter = GetNumberFormatter();
    formatter.SetFixedDecimals(2);
    // The qualified call goes past this class's own SetNumberFormatter, which would also announce
    // the change.
    ZDataMeasurement::SetNumberFormatter(formatter);
}

ZModelRangeMeasurement::ZModelRangeMeasurement()
    : ZModelRangeMeasurement(QUuid())
{
}

ZModelRangeMeasurement::~ZModelRangeMeasurement()
{
    // Deferred notices of a measurement that goes are dropped, not raised.
    BeginDeferredEvents();
    // The expression is not owned and may outlive this object; a handler left on it would be
    // called on a destroyed measurement.
    if (mExpression)
        mExpression->ExpressionChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZModelRangeMeasurement::OnExpressionChanged));
    mExpression = nullptr;
    DeleteAllDataSets();
}

void ZModelRangeMeasurement::SetRangeDataSetName(const QString& name)
{
    // Read when a data set is made, so a new name does not rename existing ones.
    RangeDataSetName() = name;
}

QString ZModelRangeMeasurement::GetRangeDataSetName()
{
    return RangeDataSetName();
}

void ZModelRangeMeasurement::SetExpression(
    ZCalculationSupport::ICalculationExpression* expression, bool, bool)
{
    // Setting the same expression again leaves the handler alone, so it is not added twice, but
    // the range and format are still refreshed and both events raised.
    if (expression != mExpression) {
        const ZTwoArgDelegate handler(this, &ZModelRangeMeasurement::OnExpressionChanged);
        if (mExpression)
            mExpression->ExpressionChanged.RemoveHandler(handler);
        mExpression = expression;
        if (mExpression)
            mExpression->ExpressionChanged.AddHandler(handler);
    }
    // Does nothing once the expression is cleared, so the last range stays as the data.
    UpdateRangeFromExpression();
    if (mExpression) {
        ZNumberFormatter formatter = GetNumberFormatter();
        if (mExpression->GetNumberFormat(formatter))
            ZDataMeasurement::SetNumberFormatter(formatter);
    }
    // Raised last, so that handlers already see the new range and number format.
    if (ExpressionSet.HandlerCount() > 0)
        ExpressionSet.Raise(*this);
    if (ModelRangeExpressionSet.HandlerCount() > 0)
        ModelRangeExpressionSet.Raise(*this);
}

void ZModelRangeMeasurement::RaiseCalculationSourceChanged()
{
    UpdateRangeFromExpression();
    if (SourceChanged.HandlerCount() > 0)
        SourceChanged.Raise(*this);
}

bool ZModelRangeMeasurement::IsValid() const
{
    bool bounds = false;
    bool infinite = false;
    // Invalid only when there is an expression, it answers the flags query and it sets the bounds
    // flag; with no expression the measurement counts as valid.
    return !(mExpression && mExpression->GetModelRangeFlags(bounds, infinite) && bounds);
}

void ZModelRangeMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    const ZNumberFormatter current = GetNumberFormatter();
    if (!format.DiffersFrom(current))
        return;
    // Built before the new format is stored, since the event carries both the old and the new one.
    ZData::ZNumberFormatterChangedEventArgs args(current, format);
    ZDataMeasurement::SetNumberFormatter(format);
    FireNumberFormatterChanged(args);
}

// Tests run in order and the first failure gives the logged reason, so a range with a non-finite
// end is reported as that and not as a bad increment. The negated comparison also catches a point
// count that is not a number, and an infinite count fails the maximum. Exactly 1,000,000 points
// pass.
bool ZModelRangeMeasurement::AcceptsRange(const char* operation, double begin, double end, double points)
{
    const char* reason = nullptr;
    if (!std::isfinite(begin) || !std::isfinite(end))
        reason = "its begin or end is not a finite number";
    else if (!(points >= 1.0))
        reason = "its increment is 0, not a number or of the wrong sign";
    else if (points > MaximumPoints)
        reason = "it has more than a million points";
    if (!reason)
        return true;
    qWarning().noquote() << QStringLiteral("ZModelRangeMeasurement::%1 : the range from %2 to %3 is refused "
                                           "because %4; the previous range stays")
                                .arg(QLatin1String(operation))
                                .arg(begin)
                                .arg(end)
                                .arg(QLatin1String(reason));
    return false;
}

void ZModelRangeMeasurement::SetRangeBySteps(double begin, double end, uint32_t steps)
{
    // Points are one more than steps: 0 to 10 in 5 steps has 6, and 0 steps gives 1. Adding in
    // double keeps the largest uint32_t from wrapping round to 0.
    if (!AcceptsRange("SetRangeBySteps", begin, end, double(steps) + 1.0))
        return;
    // Storage and mode change only after the range is accepted, so a refused range leaves both as
    // they were.
    Install(ZDataRepository::CreateModelRangeCache(begin, end, steps));
    mStepByIncrement = false;
}

void ZModelRangeMeasurement::SetRangeByIncrement(double begin, double end, double increment)
{
    // A point for each whole increment from begin towards end, and begin itself.
    const double span = end - begin;
    double points = 0.0;
    // The product is negative when the increment points away from end. 0 to 10 by 3 gives
    // trunc(3.33) + 1 = 4 points; 10 to 0 by -2 gives 6; 0 to 10 by -1 keeps points at 0 and is
    // refused. Equal begin and end give one point.
    if (std::isfinite(increment) && increment != 0.0 && span * increment >= 0.0)
        points = std::trunc(span / increment) + 1.0;
    if (!AcceptsRange("SetRangeByIncrement", begin, end, points))
        return;
    Install(ZDataRepository::CreateModelRangeCache(begin, end, increment));
    mStepByIncrement = true;
}

void ZModelRangeMeasurement::SetRangeBounds(double begin, double end)
{
    // The fixed count of 2 passes both count tests, so only a begin or end that is not finite can
    // refuse bounds.
    if (!AcceptsRange("SetRangeBounds", begin, end, 2.0))
        return;
    Install(new ZModelRangeCache(begin, end));
    mStepByIncrement = false;
}

void ZModelRangeMeasurement::UpdateRangeFromExpression()
{
    if (!mExpression)
        return;
    bool open = false;
    bool infinite = false;
    const bool hasFlags = mExpression->GetModelRangeFlags(open, infinite);
    bool byIncrement = false;
    double begin = 0.0;
    double end = 0.0;
    double increment = 0.0;
    int steps = 0;
    if (!mExpression->GetModelRange(byIncrement, begin, end, increment, steps))
        return;
    // An expression that asks for bounds alone has its increment and steps ignored, and the source
    // data set is not set.
    if (hasFlags && open) {
        SetRangeBounds(begin, end);
        return;
    }
    // A negative step count is taken as 0, giving the single point begin; cast directly, -1 would
    // become 4294967295 steps.
    if (byIncrement)
        SetRangeByIncrement(begin, end, increment);
    else
        SetRangeBySteps(begin, end, uint32_t(steps > 0 ? steps : 0));
    // A first range that was refused has made no data set, so there may be nothing to select yet.
    if (GetDataSet(mRangeDataSetId))
        SetSourceDataSet(mRangeDataSetId);
}

void ZModelRangeMeasurement::OnExpressionChanged(
    ZCalculationSupport::ICalculationExpression& expression, ZExpressionChangedEventArgs& args)
{
    if (args.change != 4)
        return;
    bool byIncrement = false;
    double begin = 0.0;
    double end = 0.0;
    double increment = 0.0;
    int steps = 0;
    // Acts only when the mode differs from the installed one, for example steps while
    // mStepByIncrement is true. As a refused range leaves the flag alone, the next such notice
    // tries again.
    if (!expression.GetModelRange(byIncrement, begin, end, increment, steps)
        || byIncrement == mStepByIncrement)
        return;
    if (byIncrement)
        SetRangeByIncrement(begin, end, increment);
    else
        SetRangeBySteps(begin, end, uint32_t(steps > 0 ? steps : 0));
}

void ZModelRangeMeasurement::Install(IDataStorage* range)
{
    IDataStorage* index = ZDataRepository::CreateIndexCache();
    // The index storage gets the count of the range, so that each value has its row number beside
    // it.
    index->SetCount(range->GetCount());
    // An existing data set has its storages swapped and keeps its id and name, so references to it
    // still hold.
    if (ZDataSet* dataSet = GetDataSet(mRangeDataSetId)) {
        dataSet->ReplaceStorage(range, index);
        return;
    }
    QUuid made;
    CreateDataSet(made, GetDataGroup(), mRangeDataSetNumber, mRangeDataSetId, GetRangeDataSetName(),
        IndexIndependent, false, index, range, 0.0);
}

void ZModelRangeMeasurement::DeleteDataSet(const QUuid& dataSetId, bool)
{
    // The caller's flag is dropped and false is always passed on.
    ZDataMeasurement::DeleteDataSet(dataSetId, false);
}

void ZModelRangeMeasurement::SaveSourceSettings(QDomElement& element)
{
    ZDataSource::SaveSourceSettings(element);
    if (element.isNull())
        return;
    element.setAttribute(RangeDataGroupKey, QString::number(GetDataGroup()));
    // Before the first accepted range there is no data set, and only the group is written.
    if (ZDataSet* dataSet = GetDataSet(mRangeDataSetId)) {
        QDomElement child = element.ownerDocument().createElement(RangeDataSetElement);
        dataSet->Save(child);
        element.appendChild(child);
    }
}

void ZModelRangeMeasurement::LoadSourceSettings(QDomElement& element)
{
    ZDataSource::LoadSourceSettings(element);
    if (element.isNull())
        return;
    bool ok = false;
    const int group = element.attribute(RangeDataGroupKey).toInt(&ok);
    // Set before the data set is built below, which takes its group from here. A missing or
    // unreadable attribute gives group 0.
    SetDataGroup(ok ? group : 0);
    DeleteAllDataSets();
    QDomElement child = element.firstChildElement(RangeDataSetElement);
    if (child.isNull())
        return;
    // Built with a provisional range because Load needs an object to fill; it is not inserted
    // until its content has been checked.
    auto* dataSet = new ZDataSet(mRangeDataSetId, uint32_t(mRangeDataSetNumber), GetDataGroup(), false,
        IndexIndependent, ZDataRepository::CreateIndexCache(),
        ZDataRepository::CreateModelRangeCache(0.0, 10.0, 1.0), this);
    dataSet->Load(child);
    // The mode is not part of the saved settings, so a loaded range counts as one by steps until a
    // range is set by increment.
    mStepByIncrement = false;
    // A later range replaces one segment only, so a saved range of several is not one this class made;
    // without an id the data set could not be found again.
    if (double(dataSet->GetCount()) > MaximumPoints || dataSet->GetSegmentCount() != 1
        || dataSet->GetID().isNull()) {
        qWarning().noquote() << QStringLiteral(
            "ZModelRangeMeasurement::LoadSourceSettings : the saved range of \"%1\" has %2 points in %3 "
            "segments (at most a million in one, with an id); it loads as 0 to 10 by 1")
                                    .arg(GetLongName().left(64))
                                    .arg(dataSet->GetCount())
                                    .arg(dataSet->GetSegmentCount());
        IDataStorage* index = ZDataRepository::CreateIndexCache();
        IDataStorage* provisional = ZDataRepository::CreateModelRangeCache(0.0, 10.0, 1.0);
        // 0 to 10 by 1 has 11 points, and the index must match.
        index->SetCount(provisional->GetCount());
        // The saved id is kept where there is one, so that references to the data set still find
        // it.
        const QUuid id = dataSet->GetID().isNull() ? mRangeDataSetId : dataSet->GetID();
        auto* replacement = new ZDataSet(id, dataSet->GetDataGroupNumber(), dataSet->GetDataGroup(), false,
            IndexIndependent, index, provisional, this);
        replacement->SetNameDirect(dataSet->GetName());
        // Deleted only after its id, number, group and name have been carried over; not being
        // inserted yet, it belongs to this method.
        delete dataSet;
        dataSet = replacement;
    }
    InsertDataSet(dataSet);
    // The loaded id replaces the one made in the constructor. Without this, Install would not find
    // the data set and would make a second one.
    mRangeDataSetId = dataSet->GetID();
    mRangeDataSetNumber = int32_t(dataSet->GetDataGroupNumber());
}
