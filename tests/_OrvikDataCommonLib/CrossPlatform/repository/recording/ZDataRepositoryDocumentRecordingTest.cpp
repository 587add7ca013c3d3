/*
 * Records simulated runs on the test clock and checks what the repository makes of them
 * afterwards. One test saves the runs as an XML section, resets the repository, announces the
 * sensor again and then loads, so that the loaded runs find a mirror to belong to. The other
 * builds the summary tree, flattens it by recursion into indented text and compares that with a
 * golden file.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// The tree as kind and text per entry, indented by depth.
void DumpSummary(const ZDataSummaryDefinition& node, int depth, QString& text)
{
    for (int i = 0; i < node.GetCount(); ++i) {
        // The qualified name calls this class's own EntryAt without virtual dispatch. An entry
        // that is not a ZDataSummary is skipped together with all below it.
        const auto* entry = dynamic_cast<const ZDataSummary*>(node.ZDataSummaryDefinition::EntryAt(i));
        if (!entry)
            continue;
        // An entry without display text shows its group's name; with neither, its line is the kind
        // number alone.
        QString shown = entry->GetDisplayText();
        if (shown.isEmpty() && entry->GetGroup())
            shown = entry->GetGroup()->mName;
        // Two spaces a level, so an entry at depth 2 starts after four.
        text += QString(depth * 2, QLatin1Char(' ')) + QString::number(entry->GetKind());
        if (!shown.isEmpty())
            text += QLatin1Char(' ') + shown;
        text += QLatin1Char('\n');
        DumpSummary(*entry, depth + 1, text);
    }
}

// Every source entry of a definition also lists its data sets.
void AddDataSetsBelowSources(ZDataSummaryDefinition& definition)
{
    for (int i = 0; i < definition.GetCount(); ++i) {
        ZDataSummaryDefinition* child = definition.EntryAt(i);
        // Goes down before Create adds to the child, so the entry made there is not visited by
        // this walk.
        AddDataSetsBelowSources(*child);
        if (child->GetKind() == 11 || child->GetKind() == 7)
            child->Create(12);
    }
}

using ZDataRepositoryDocumentRecordingTest = RecordingTest;

TEST_F(ZDataRepositoryDocumentRecordingTest, RecordedRunsComeBackFromTheSavedSection)
{
    SimulatedSensor& a = AddSensor(QStringLiteral("A"), 0.02);
    Record(1, 600);
    // Trial 2 is made current before the second run and stays so, which gives the reload a current
    // trial to restore.
    ASSERT_NE(mRepository->CreateTrial(2, QStringLiteral("Second")), QUuid());
    mRepository->SetCurrentTrial(2);
    Record(2, 300);

    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    const QVector<uint32_t> runs = manager->GetRunNumbers();
    const QVector<uint32_t> trials = manager->GetTrialNumbers();
    const QUuid currentTrial = mRepository->GetCurrentTrialId();
    ASSERT_TRUE(runs.contains(1) && runs.contains(2));
    // RecordedRun holds copies of the numbers, so these outlive the data sets that the reset
    // drops.
    const RecordedRun first = RecordedRun::Read(*MirrorOf(a), RunId(1));
    const RecordedRun second = RecordedRun::Read(*MirrorOf(a), RunId(2));
    // 600 ms at a 20 ms period give (600 + 20 - 1) / 20 = 30 samples, the last at 0.58 s. The
    // fixed count also keeps two empty runs from passing as equal later.
    ASSERT_EQ(first.mValues.size(), 30);
    const RecordedRun firstTimes = RecordedRun::Read(*mRepository->GetMasterTime(), RunId(1));
    ASSERT_EQ(firstTimes.mValues.size(), 30);

    const QDomDocument saved = SaveRepositorySection(*mRepository);
    const QString path = mStaging.filePath(QStringLiteral("section.xml"));
    ASSERT_TRUE(WriteDocument(path, saved));
    QString lint;
    EXPECT_EQ(CheckWithXmllint(path, &lint), 0) << lint.toStdString();

    KeepEveryValueFile(*mRepository);
    mRepository->Reset();
    // With the old mirror gone, the runs compared below can only have come from the load. The fake
    // measurement keeps its id, so announcing it again makes a mirror that the same lookup finds.
    EXPECT_EQ(MirrorOf(a), nullptr);
    AnnounceAgain();
    ASSERT_NE(MirrorOf(a), nullptr);
    QDomElement section = saved.documentElement();
    mRepository->Load(section);

    EXPECT_TRUE(mRepository->GetMeasurementsLoadedUnbound().isEmpty());
    EXPECT_TRUE(RecordedRun::Read(*MirrorOf(a), RunId(1)).IsSameAs(first));
    EXPECT_TRUE(RecordedRun::Read(*MirrorOf(a), RunId(2)).IsSameAs(second));
    // The sensor's runs must match bit for bit, while these times are rebuilt and only have to
    // agree within 1e-9. The sizes are asserted first so that the loop indexes both vectors within
    // range.
    const RecordedRun rebuilt = RecordedRun::Read(*mRepository->GetMasterTime(), RunId(1));
    ASSERT_EQ(rebuilt.mValues.size(), firstTimes.mValues.size()) << "the master time's run 1 is rebuilt";
    for (int i = 0; i < rebuilt.mValues.size(); ++i)
        EXPECT_NEAR(rebuilt.mValues[i], firstTimes.mValues[i], 1e-9) << "row " << i;
    EXPECT_EQ(manager->GetRunNumbers(), runs);
    EXPECT_EQ(manager->GetTrialNumbers(), trials);
    EXPECT_EQ(mRepository->GetCurrentTrialId(), currentTrial);
    EXPECT_EQ(mRepository->GetCurrentTrialNumber(), 2u);
}

TEST_F(ZDataRepositoryDocumentRecordingTest, SummaryTreeOfTwoSensorsTwoRunsAndAConstant)
{
    // The periods differ so that the runs differ in length: 200 ms give (200 + 49) / 50 = 4
    // samples on the left and (200 + 99) / 100 = 2 on the right.
    AddSensor(QStringLiteral("Left"), 0.05);
    AddSensor(QStringLiteral("Right"), 0.1);
    Record(1, 200);
    Record(2, 200);
    mRepository->CreateConstant(QStringLiteral("g"), ZDataValue::MakeSet(9.81), true);

    ZDataSummaryDefinition definition;
    ZDataRepository::BuildDefaultSummaryDefinition(&definition);
    // Has to come before the summary is constructed, which takes its shape from the definition.
    AddDataSetsBelowSources(definition);
    ZDataSummary summary;
    mRepository->ConstructDataSummary(
        &summary, &definition, 0, ZData::IDataMeasurement::SelectRecorded, -1, -1, {});
    QString text;
    DumpSummary(summary, 0, text);

    // Without the environment variable the path starts at the root and the assertion on opening
    // fails. Text mode turns CRLF line ends into the plain newlines that the dump writes.
    QFile golden(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/SummaryTree.golden"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(text, QString::fromUtf8(golden.readAll()));
}
} // namespace
