// The repository's section of an experiment document, as the document reader hands it over: the bytes
// up to the first NUL are the document ("DataRepository" as its root or as a child of it), the bytes
// after it the value file "data/value.tmp" that its data sets may name. One sensor is connected, as
// the hardware section would have announced it; the section is loaded, saved, loaded again from the
// save, summarised and its sources replaced and given cross-run pairs. The "Bundle" elements beside
// the section load into bundles over the loaded sources (an FFT or histogram bundle when the element
// holds that kind's properties, else a two-column bundle), which save and go again. Each input starts
// from an emptied repository and leaves it empty.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "fuzz/StagedDocumentInput.h"
#include "tests/support/measurements/FakeSensorHardware.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {
// The sensor the corpus's documents name.
const QUuid ConnectedMeasurementId(QStringLiteral("{5e000000-0000-4000-8000-000000000001}"));

ZDataRepository& Repository()
{
    static FakeSensorHardware hardware;
    static FakeSensorHardware::FakeMeasurement& measurement = []() -> FakeSensorHardware::FakeMeasurement& {
        FakeSensorHardware::FakeMeasurement& made = hardware.AddMeasurement(&hardware.AddSensor(1));
        made.mFacts.mId = ConnectedMeasurementId;
        return made;
    }();
    ZDataRepository::CreateInstance();
    ZDataRepository* repository = ZDataRepository::Instance();
    repository->Reset();
    repository->OnSensorMeasurementsArriving();
    repository->OnMeasurementAdded(measurement.Handle(), false);
    repository->OnSensorMeasurementsArrived();
    return *repository;
}

QDomDocument SavedSection(ZDataRepository& repository)
{
    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("DataRepository"));
    document.appendChild(section);
    repository.Save(section);
    return document;
}

constexpr int kBundlesPerInput = 4;

void LoadBundles(ZDataRepository& repository, const QDomElement& root)
{
    int count = 0;
    for (QDomElement element = root.firstChildElement(QStringLiteral("Bundle"));
         !element.isNull() && count < kBundlesPerInput;
         element = element.nextSiblingElement(QStringLiteral("Bundle")), ++count) {
        ZData::IDataBundle* bundle = nullptr;
        if (!element.firstChildElement(QStringLiteral("BundleFFTProperties")).isNull())
            bundle = repository.CreateBundleFFT(nullptr);
        else if (!element.firstChildElement(QStringLiteral("BundleHistogramProperties")).isNull())
            bundle = repository.CreateBundleHistogram(nullptr);
        else
            bundle = repository.CreateBundle2D(nullptr);
        if (!bundle)
            return;
        bundle->Load(element);
        QDomDocument saved;
        QDomElement again = saved.createElement(QStringLiteral("Bundle"));
        saved.appendChild(again);
        bundle->Save(again);
        bundle->Load(again);
        repository.DeleteBundle(bundle);
    }
}

void UseLoadedSources(ZDataRepository& repository)
{
    ZDataSummaryDefinition definition;
    ZDataRepository::BuildDefaultSummaryDefinition(&definition);
    for (int i = 0; i < definition.GetCount(); ++i)
        definition.EntryAt(i)->Create(12);
    ZDataSummary summary;
    repository.ConstructDataSummary(&summary, &definition, 3, 13, -1, -1, {});
    summary.Dump();

    QList<QUuid> ids;
    for (ZDataSource* source : repository.GetSources()) {
        if (!source->IsDeleted())
            ids.append(source->GetEUID());
    }
    for (int i = 0; i + 1 < ids.size() && i < 8; ++i) {
        repository.ReplaceDataSource(ids[i], ids[i + 1], 0);
        repository.UpdateCrossRunDataSource(ids[i], { 1, 2 });
        repository.UpdateCrossRunDataSourceRun(ids[i], 3, true);
        QVector<int32_t> runs;
        repository.CollectSensorRunNumbers(runs);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StagedInputScope staged;
    QDomDocument document;
    if (!ReadStagedDocument(data, size, document))
        return 0;
    QDomElement section = document.documentElement();
    if (section.tagName() != QLatin1String("DataRepository"))
        section = section.firstChildElement(QStringLiteral("DataRepository"));
    if (section.isNull())
        return 0;

    ZDataRepository& repository = Repository();
    repository.Load(section);
    LoadBundles(repository, document.documentElement());
    QDomDocument saved = SavedSection(repository);
    UseLoadedSources(repository);
    repository.Reset();
    QDomElement again = saved.documentElement();
    repository.Load(again);
    SavedSection(repository);
    repository.Reset();
    return 0;
}
