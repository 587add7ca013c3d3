/*
 * Stores the current values of an x and a y input as a new run in a pair of snapshot measurements,
 * one pair per source and kind. CreateSnapshotRun reads and checks both inputs first, then finds
 * or makes the pair, links it, creates a data set in each half and appends the values. The helpers
 * search for an existing half by the source's own listing, then by base source, and make one only
 * when both searches fail. The x half must be settled before the y half, since y is recognised and
 * linked by x's id.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QDebug>

namespace {
// The two kinds CreateSnapshotRun accepts; another value is answered with InvalidValue before
// anything is read.
constexpr int32_t SnapshotHistogram = 1;
constexpr int32_t SnapshotFFT = 2;
constexpr int32_t CountGenericType = 69;
constexpr int32_t FrequencyGenericType = 3;
constexpr int32_t FrequencyUnit = 0x1F00;

// Where the source lists its pair, and where the two list each other.
constexpr int32_t PairListKey = 0;
// These two keys tell the x half from the y half both in the source's list and in the links
// between the halves.
constexpr int32_t PairXKey = 0;
constexpr int32_t PairYKey = 1;
constexpr int32_t CrossLinkKey = 2;
// What the repository's snapshot factory is told a new measurement is for.
constexpr int32_t SnapshotRole = 2;

// The snapshot measurement of the kind that the source lists under the key pair.
ZSnapshotMeasurement* FindListed(
    ZDataRepository& repository, const ZDataSource* source, int32_t key, int32_t kind)
{
    if (!source)
        return nullptr;
    // Both kinds are listed under the same key, so a source with a histogram pair and an FFT pair
    // gives two x ids here, and the kind picks the right one. An id that does not lead to a
    // snapshot measurement is passed over.
    for (const QUuid& id : source->GetRelatedSourceIds(PairListKey, key)) {
        auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(repository.FindMeasurement(id));
        if (snapshot && snapshot->GetSnapshotType() == kind)
            return snapshot;
    }
    return nullptr;
}

// A pair made before the source listed its pairs is found by its base source instead: the x one, or
// the y one that names it.
ZSnapshotMeasurement* FindByBase(
    ZDataRepository& repository, const QUuid& sourceId, int32_t kind, bool y, const QUuid& xId = QUuid())
{
    for (ZDataSource* candidate : repository.GetSources()) {
        auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(candidate);
        if (!snapshot || snapshot->GetBaseSourceId() != sourceId || snapshot->GetSnapshotType() != kind)
            continue;
        const QUuid paired = snapshot->GetNaturalIndependentSourceId();
        // An x half names no independent source, while a y half names its x. With y false, only a
        // candidate with a null paired id matches; with y true, the id must be set and equal xId,
        // so the y half of another pair is not picked up.
        if (y ? (!paired.isNull() && paired == xId) : paired.isNull())
            return snapshot;
    }
    return nullptr;
}

// Returns null when the new id does not lead to a snapshot measurement; the caller then gives up
// with InvalidOperation.
ZSnapshotMeasurement* MakeSnapshot(ZDataRepository& repository, ZData::IDataSource& source, int32_t kind,
    int32_t genericType, int32_t unit, const QString& name)
{
    const ZDataToken token = repository.CreateSnapshotMeasurement(genericType, name, source.GetEUID(), kind);
    auto* snapshot = dynamic_cast<ZSnapshotMeasurement*>(repository.FindMeasurement(token.GetEUID()));
    if (snapshot) {
        snapshot->ApplyGenericTypeAndUnit(genericType, unit, true, false, 0);
        snapshot->SetNaturalIndependentVariableType(SnapshotRole);
    }
    return snapshot;
}

QString SnapshotName(const ZDataRepository& repository, ZDataRepository::WellKnownName pattern,
    const ZData::IDataSource& source)
{
    const QString& text = repository.GetWellKnownName(pattern);
    // A pattern without the marker is used as it stands, since QString::arg would only log a
    // warning and return it unchanged.
    return text.contains(QLatin1String("%1")) ? text.arg(source.GetLongName()) : text;
}
} // namespace

// Returns NoError and sets dataSetId to the x half's new data set; on failure it returns an error
// code and dataSetId stays null. Either conversion may be null, which leaves those values as they
// were read.
int ZDataBundle::CreateSnapshotRun(QUuid& dataSetId, int32_t kind, int32_t number,
    const QString& runNameFormat, ZData::IDataSource* source, double xOffset, ZDataInput* yInput,
    ZDataInput* xInput, const ZUnitConversion* yConversion, const ZUnitConversion* xConversion)
{
    dataSetId = QUuid();
    if (kind != SnapshotHistogram && kind != SnapshotFFT)
        return ZData::InvalidValue;
    auto* repository = dynamic_cast<ZDataRepository*>(mRepository);
    if (!source || !yInput || !xInput || !repository)
        return ZData::NoDataConnection;
    const QString runName
        = runNameFormat.contains(QLatin1String("%1")) ? runNameFormat.arg(number) : runNameFormat;

    // Everything is read before anything is made.
    const uint32_t wanted = yInput->GetCount();
    // The count goes in as the number wanted and is compared with it after the read, so an input
    // that delivers fewer values ends the run before any measurement is made.
    uint32_t xCount = wanted;
    QVector<ZDataValue> xs;
    if (const uint32_t failed = xInput->GetValues(0, xCount, xs))
        return int(failed);
    uint32_t yCount = wanted;
    QVector<ZDataValue> ys;
    if (const uint32_t failed = yInput->GetValues(0, yCount, ys))
        return int(failed);
    if (wanted == 0 || xCount < wanted || yCount < wanted) {
        qDebug() << "ZDataBundle::CreateSnapshotRun : x gives" << xCount << "of" << wanted
                 << "values; no snapshot";
        return ZData::ValueNotFound;
    }
    xs.resize(int(wanted));
    ys.resize(int(wanted));
    QVector<ZDataValue> rows(static_cast<int>(wanted));
    for (uint32_t row = 0; row < wanted; ++row) {
        // Row positions are plain indexes from zero: three values get rows 0, 1 and 2. Both halves
        // are written with these same rows, which keeps each x beside its y.
        rows[int(row)] = ZDataValue::MakeSet(double(row));
        if (xs[int(row)].GetState() == ZDataValue::StateSet)
            xs[int(row)] = xs[int(row)].PlusDouble(xOffset);
    }

    // The pair of the kind for this source, made on the first snapshot.
    const bool histogram = kind == SnapshotHistogram;
    // The cast may give null. FindListed then finds nothing, the search by base source still
    // works, and listing the pair on the source is skipped.
    auto* lister = dynamic_cast<ZDataSource*>(source);
    ZSnapshotMeasurement* x = FindListed(*repository, lister, PairXKey, kind);
    if (!x)
        x = FindByBase(*repository, source->GetEUID(), kind, false);
    if (!x)
        x = MakeSnapshot(*repository, *source, kind,
            histogram ? source->GetGenericType() : FrequencyGenericType,
            histogram ? source->GetDefaultUnit() : FrequencyUnit,
            SnapshotName(*repository,
                histogram ? ZDataRepository::BinsNamePattern : ZDataRepository::FrequencyNamePattern,
                *source));
    ZSnapshotMeasurement* y = x ? FindListed(*repository, lister, PairYKey, kind) : nullptr;
    if (x && !y)
        y = FindByBase(*repository, source->GetEUID(), kind, true, x->GetEUID());
    if (x && !y) {
        y = MakeSnapshot(*repository, *source, kind, histogram ? CountGenericType : source->GetGenericType(),
            histogram ? 0 : source->GetDefaultUnit(),
            SnapshotName(*repository,
                histogram ? ZDataRepository::CountsNamePattern : ZDataRepository::FFTNamePattern, *source));
        if (y) {
            // This link marks the measurement as a y half. Without it, a later FindByBase would
            // see a null paired id and could take it for the x half.
            y->SetNaturalIndependentSource(x->GetEUID());
            if (histogram) {
                // Counts are whole numbers.
                ZNumberFormatter counts = y->GetNumberFormatter();
                counts.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
                counts.SetFixedDecimals(0);
                y->SetNumberFormatter(counts);
            }
        }
    }
    if (!x || !y) {
        qWarning() << "ZDataBundle::CreateSnapshotRun : no snapshot measurement could be made";
        return ZData::InvalidOperation;
    }
    // Listing twice keeps one entry, so a pair found again is not linked again.
    if (lister) {
        lister->AddRelationship(PairListKey, PairXKey, x->GetEUID());
        lister->AddRelationship(PairListKey, PairYKey, y->GetEUID());
    }
    y->AddRelationship(CrossLinkKey, PairXKey, x->GetEUID());
    x->AddRelationship(CrossLinkKey, PairYKey, y->GetEUID());

    QUuid made;
    x->CreateSnapshotDataSet(runName, made, number);
    ZData::IDataEdit* xEdit = made.isNull() ? nullptr : x->GetDataEdit(made);
    if (!xEdit)
        return ZData::InvalidOperation;
    // The y half is offered x's data set id, as that is the only id the caller gets back. Its edit
    // is then looked up by the id held after the call.
    QUuid yMade = made;
    y->CreateSnapshotDataSet(runName, yMade, number);
    ZData::IDataEdit* yEdit = y->GetDataEdit(yMade);
    if (!yEdit) {
        x->DeleteDataSet(made, false);
        return ZData::InvalidOperation;
    }

    for (ZDataValue& value : ys) {
        if (yConversion)
            yConversion->ConvertBack(value);
    }
    // The x offset was added before this step, so it counts in the units the input delivers, not
    // in those that are stored.
    for (ZDataValue& value : xs) {
        if (xConversion)
            xConversion->ConvertBack(value);
    }
    const uint32_t written = xEdit->AppendValues(rows, xs);
    if (written != ZData::NoError)
        return int(written);
    const uint32_t second = yEdit->AppendValues(rows, ys);
    if (second != ZData::NoError) {
        QUuid transaction;
        // Takes back the x rows just appended, so x does not keep values without a y. The range
        // runs from 0 to the last index, 0 to 2 for three values, and wanted - 1 cannot wrap
        // because a zero count has already returned.
        xEdit->DeleteData(transaction, 0, wanted - 1, false);
        return int(second);
    }
    dataSetId = made;
    return ZData::NoError;
}
