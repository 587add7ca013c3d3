// ZDataMeasurement: its keys in the experiment document and the snapshot numbers it saves.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/MeasurementElementNames.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>

namespace Names = MeasurementElementNames;

namespace {
// A key that is always written reads as its default when it is missing or unreadable, with a log line
// (an unreadable one is logged by the reader).
int ReadMeasurementInt(const QDomElement& element, const QString& name, int fallback)
{
    int value = fallback;
    if (!XmlReadIntAttribute(element, name, value)) {
        // Only a missing key is logged here, because the reader has already logged an unreadable
        // one.
        if (!element.hasAttribute(name))
            qWarning() << "ZDataMeasurement::LoadSourceSettings : missing" << name << "reads as" << fallback;
        return fallback;
    }
    return value;
}

bool ReadMeasurementBool(const QDomElement& element, const QString& name)
{
    bool value = false;
    if (!XmlReadBoolAttribute(element, name, value)) {
        qWarning() << "ZDataMeasurement::LoadSourceSettings : missing" << name << "reads as FALSE";
        return false;
    }
    return value;
}

// An empty map writes no element, which LoadSnapshotMap reads back as no entries.
void SaveSnapshotMap(
    QDomElement& element, const QString& name, const QMap<QPair<int32_t, int32_t>, int32_t>& map)
{
    if (map.isEmpty())
        return;
    QDomDocument document = element.ownerDocument();
    QDomElement mapElement = document.createElement(name);
    // QMap iterates in key order, so the same content is written in the same order each time. Each
    // entry carries its two key numbers and its count as three attributes.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        QDomElement entry = document.createElement(Names::NextSnapshotElement);
        XmlWriteIntAttribute(entry, Names::KeyDataGroupType, it.key().first);
        XmlWriteIntAttribute(entry, Names::KeyDataGroupNumber, it.key().second);
        XmlWriteIntAttribute(entry, Names::DataGroupNumber, it.value());
        mapElement.appendChild(entry);
    }
    element.appendChild(mapElement);
}

// Only inserts, so the caller has to clear the map first. If the map element is missing, the null
// element has no children and the loop does not run.
void LoadSnapshotMap(
    const QDomElement& element, const QString& name, QMap<QPair<int32_t, int32_t>, int32_t>& map)
{
    const QDomElement mapElement = element.firstChildElement(name);
    for (QDomElement entry = mapElement.firstChildElement(Names::NextSnapshotElement); !entry.isNull();
         entry = entry.nextSiblingElement(Names::NextSnapshotElement)) {
        const int group = ReadMeasurementInt(entry, Names::KeyDataGroupType, 0);
        const int number = ReadMeasurementInt(entry, Names::KeyDataGroupNumber, 0);
        // With two entries for the same key the later one wins, since insert replaces the value.
        map.insert(qMakePair(group, number), ReadMeasurementInt(entry, Names::DataGroupNumber, 0));
    }
}
} // namespace

void ZDataMeasurement::SaveSourceSettings(QDomElement& element)
{
    ZDataSource::SaveSourceSettings(element);
    if (element.isNull())
        return;
    XmlWriteIntAttribute(element, Names::DataGroup, mDataGroup);
    XmlWriteBoolAttribute(element, Names::NeverPreviews, mNeverPreviews);
    XmlWriteBoolAttribute(element, Names::ExpectsFramedData, mExpectsFramedData);
    if (SavesDataSets()) {
        // Every data set, also one that shares its data group and number with another.
        QDomDocument document = element.ownerDocument();
        for (ZDataSet* dataSet : OrderedDataSets(ZData::IDataMeasurement::SelectAll)) {
            // Preview and calibration run data sets are left out of the document, so they are gone
            // after a load.
            if (dataSet->GetID() == PreviewDataSetId() || dataSet->GetDataGroup() == DataGroupCalibrationRun)
                continue;
            QDomElement child = document.createElement(Names::DataSet);
            dataSet->Save(child);
            element.appendChild(child);
        }
    }
    SaveSnapshotMaps(element);
}

// Replaces the current state instead of merging: settings, data sets and snapshot counters are all
// overwritten. A null element stops it after the base class's part, with the existing data sets
// kept.
void ZDataMeasurement::LoadSourceSettings(QDomElement& element)
{
    ZDataSource::LoadSourceSettings(element);
    if (element.isNull())
        return;
    mDataGroup = ReadMeasurementInt(element, Names::DataGroup, 0);
    mNeverPreviews = ReadMeasurementBool(element, Names::NeverPreviews);
    mExpectsFramedData = ReadMeasurementBool(element, Names::ExpectsFramedData);
    // The old data sets have to go before the loop; otherwise they would remain beside the loaded
    // ones.
    DeleteAllDataSets();
    for (QDomElement child = element.firstChildElement(Names::DataSet); !child.isNull();
         child = child.nextSiblingElement(Names::DataSet)) {
        auto* dataSet = new ZDataSet(this);
        // The data set gets its content from the element before it is inserted, so it joins the
        // measurement with its loaded id.
        dataSet->Load(child);
        InsertDataSet(dataSet);
    }
    LoadSnapshotMaps(element);
}

// Counts separately for each pair of data group and number, and for scope and FFT snapshots. The
// map holds the last number given out: the first call for a pair returns 1, the next 2, and a
// saved 2 leads to 3 after loading.
int32_t ZDataMeasurement::GetNextSnapshotNumber(
    int32_t dataGroup, int32_t dataGroupNumber, int32_t snapshotGroup)
{
    QMap<QPair<int32_t, int32_t>, int32_t>* map = snapshotGroup == DataGroupScopeSnapshot
        ? &mNextScopeSnapshot
        : snapshotGroup == DataGroupFFTSnapshot ? &mNextFFTSnapshot
                                                : nullptr;
    // Any other snapshot group has no counter, so the answer is 1 on every call and nothing is
    // recorded.
    if (!map)
        return 1;
    const auto key = qMakePair(dataGroup, dataGroupNumber);
    const auto found = map->find(key);
    if (found == map->end()) {
        map->insert(key, 1);
        return 1;
    }
    // The increment works on the stored value through the iterator, so the returned number is
    // recorded in the same step.
    return ++found.value();
}

void ZDataMeasurement::SaveSnapshotMaps(QDomElement& element)
{
    SaveSnapshotMap(element, Names::NextScopeSnapshotMap, mNextScopeSnapshot);
    SaveSnapshotMap(element, Names::NextFFTSnapshotMap, mNextFFTSnapshot);
}

void ZDataMeasurement::LoadSnapshotMaps(const QDomElement& element)
{
    // Clearing first keeps counters from before the load from surviving for pairs that the
    // document does not mention.
    mNextScopeSnapshot.clear();
    mNextFFTSnapshot.clear();
    LoadSnapshotMap(element, Names::NextScopeSnapshotMap, mNextScopeSnapshot);
    LoadSnapshotMap(element, Names::NextFFTSnapshotMap, mNextFFTSnapshot);
}
