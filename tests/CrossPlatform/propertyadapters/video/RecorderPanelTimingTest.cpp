/*
 * Times how long it takes to construct a recorder adapter and read the metadata of its properties,
 * and compares the metadata part with filling ZPropertyMetaData objects by hand. A probe adapter
 * first supplies the property names and their attribute pairs, so both halves of each round work
 * on the same rows. The smallest time of each kind survives the rounds and is checked against the
 * limits at the end.
 */
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"
#include "tests/CrossPlatform/propertyadapters/video/VideoAdapterFixture.h"

#include <QElapsedTimer>
#include <QMetaProperty>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Rounds = 7;

QStringList PropertyNames(const QObject& object)
{
    QStringList names;
    const QMetaObject* meta = object.metaObject();
    // Starting at propertyOffset() leaves out properties inherited from base classes, such as
    // QObject's objectName.
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index)
        names << QString::fromLatin1(meta->property(index).name());
    return names;
}

class RecorderPanelTimingTest : public VideoAdapterFixture
{
};

// The figure: opening the panel over the scripted camera (the adapter and the metadata of its 27
// rows) stays under 50 ms, and the metadata costs at most three times building the same records
// directly. The fastest of a few rounds counts, so a busy machine does not decide.
TEST_F(RecorderPanelTimingTest, OpeningThePanelBuildsItsMetadataQuickly)
{
    ScriptedCameraRecorder* recorder = NewRecorder();
    PropertyVideoRecorderAdapter probe(recorder);
    const QStringList names = PropertyNames(probe);
    ASSERT_EQ(names.size(), 27);
    QList<QList<QPair<QString, QString>>> records;
    for (const QString& name : names)
        records << ZMetaDataAttributes::Read(name, probe.GetMetaData(name)).Elements();

    // The largest value is only a starting point, so the first round replaces it in all three
    // minima.
    qint64 opening = std::numeric_limits<qint64>::max();
    qint64 metadata = opening;
    qint64 direct = opening;
    // Both halves add their output sizes here, and the check after the loop uses the sum, so the
    // timed work has a result that is read.
    int written = 0;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        PropertyVideoRecorderAdapter adapter(recorder);
        // One running timer is read twice: with 2 ms here and 5 ms at the end, opening counts 5 ms
        // and metadata 3 ms.
        const qint64 built = timer.nsecsElapsed();
        for (const QString& name : names)
            written += adapter.GetMetaData(name).size();
        const qint64 total = timer.nsecsElapsed();
        opening = std::min(opening, total);
        metadata = std::min(metadata, total - built);

        timer.restart();
        for (int index = 0; index < names.size(); ++index) {
            ZPropertyMetaData data(names.at(index));
            for (const auto& [attribute, value] : records.at(index))
                data.SetAttribute(attribute, value);
            written += data.ToXml().size();
        }
        direct = std::min(direct, timer.nsecsElapsed());
    }
    EXPECT_GT(written, 0);
    // The lower bound of 1 ns keeps the division defined if the direct build measures as zero.
    const double ratio = double(metadata) / double(std::max<qint64>(direct, 1));
    std::printf("RecorderPanelOpen time_ms %.3f\nRecorderPanelMetaData ratio %.2f\n", opening / 1e6, ratio);
    RecordProperty("RecorderPanelOpen_us", int(opening / 1000));
    EXPECT_LT(opening, 50 * 1000 * 1000);
    EXPECT_LE(ratio, 3.0);
}

} // namespace
