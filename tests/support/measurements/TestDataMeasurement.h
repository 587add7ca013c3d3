#pragma once

#include "tests/support/data/TestSourceKind.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

// A measurement kind as the measurement subsystems build them, reduced to the answers a kind must give
// itself: the data-measurement base joined to its face, keeping numbers with a time axis.
template <class Face = ZData::IDataMeasurement>
class TestDataMeasurementOf : public TestSourceKind<ZDataMeasurementFace<Face>>
{
public:
    explicit TestDataMeasurementOf(int32_t type = 1007, const QUuid& euid = QUuid::createUuid())
        : TestSourceKind<ZDataMeasurementFace<Face>>(type, euid)
    {
    }

    int32_t GetValueStorageKind(int32_t) const override { return mStorageKind; }
    int32_t GetIndependentVariableType() const override { return ZDataSet::IndVarTime; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return mFixedPeriod > 0.0; }
    double GetDataSetInterval(const QUuid&) const override { return mFixedPeriod; }

    // A recorded data set of a data group and number, named after them; with a fixed period its times
    // are kept on the sampling interval, as a sensor's recording keeps them.
    ZDataSet* Add(int32_t number, int32_t group = 1, const QUuid& id = QUuid::createUuid())
    {
        QUuid made;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        this->CreateStoragesForType(
            ZDataSet::IndVarTime, independent, dependent, mFixedPeriod, mFixedPeriod > 0.0);
        this->CreateDataSet(made, group, number, id, QStringLiteral("%1/%2").arg(group).arg(number),
            ZDataSet::IndVarTime, false, independent, dependent, 0.0);
        return this->LookupDataSet(made);
    }

    int32_t mStorageKind = 1;
    // Seconds between samples of a sensor that samples at a fixed rate; 0 for times of their own.
    double mFixedPeriod = 0.0;
};

using TestDataMeasurement = TestDataMeasurementOf<>;

// Writes one line per data-set notice of a measurement, and one per data set destroyed while watched.
class DataSetNoticeLog : public ZEventHandlerHost
{
public:
    void Listen(ZData::IDataMeasurement& measurement)
    {
        measurement.DataSetAdded.AddHandler(ZTwoArgDelegate(this, &DataSetNoticeLog::OnAdded));
        measurement.DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &DataSetNoticeLog::OnDeleted));
        measurement.DataSetUndeleted.AddHandler(ZTwoArgDelegate(this, &DataSetNoticeLog::OnUndeleted));
    }
    // Notices about the data set with that id carry the name.
    void Name(const QUuid& id, const QString& name) { mIdNames.insert(id, name); }
    // Also logs the data set's own last notice, raised by its destructor. A name given here wins over
    // the one of its id, for data sets that share an id.
    void Watch(ZDataSet& dataSet, const QString& name = QString())
    {
        if (!name.isEmpty())
            mNames.insert(&dataSet, name);
        dataSet.DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &DataSetNoticeLog::OnDestroyed));
    }
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }

    QMap<const ZDataSet*, QString> mNames;
    QMap<QUuid, QString> mIdNames;
    QStringList mLines;

private:
    QString NameOf(const ZDataSet* dataSet) const
    {
        return mNames.value(dataSet, mIdNames.value(dataSet->GetID(), QStringLiteral("?")));
    }
    void OnAdded(ZData::IDataMeasurement&, ZData::ZDataSetAddedEventArgs& args)
    {
        mLines << QStringLiteral("added %1").arg(NameOf(static_cast<ZDataSet*>(args.mDataSet)));
    }
    void OnDeleted(ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
    {
        mLines << QStringLiteral("deleted %1 %2")
                      .arg(NameOf(args.mDataSet))
                      .arg(args.mRecoverable ? "kept" : "gone");
    }
    void OnUndeleted(ZData::IDataMeasurement&, ZData::ZDataSetUndeletedEventArgs& args)
    {
        mLines << QStringLiteral("undeleted %1").arg(NameOf(static_cast<ZDataSet*>(args.mDataSet)));
    }
    void OnDestroyed(ZDataSet& dataSet, ZData::ZDataSetDeletedEventArgs&)
    {
        mLines << QStringLiteral("destroyed %1").arg(NameOf(&dataSet));
    }
};
