/*
 * Builds summary trees from small hand-made definitions and compares each tree, flattened to text,
 * with the expected lines. A test registers its sources, describes the wanted nodes by numeric
 * kind in a ZDataSummaryDefinition, and lets Build run the repository's ConstructDataSummary on
 * it. SummaryLines then turns the finished tree into one string per entry, so a wrong order,
 * depth, kind or name shows up as a plain list difference. The definition is a pattern and not the
 * result: one node in it can expand to several entries, to one, or to none, depending on the
 * sources registered before the build.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <gtest/gtest.h>

namespace {
// Kind and shown text of every entry, one line each, indented by depth.
QStringList SummaryLines(const ZDataSummaryDefinition& node, int depth = 0)
{
    QStringList lines;
    for (int i = 0; i < node.GetCount(); ++i) {
        // The qualified call picks the base class's EntryAt, whatever a derived class may declare.
        // The cast result is used at once, so each entry of a tree passed in here must be a
        // ZDataSummary.
        const auto* entry = dynamic_cast<const ZDataSummary*>(node.ZDataSummaryDefinition::EntryAt(i));
        QString shown = entry->GetDisplayText();
        // The entry's own text wins, then the group's name, then the parameter's. An entry with
        // none of them gives its bare number, such as "23".
        if (shown.isEmpty() && entry->GetGroup())
            shown = entry->GetGroup()->mName;
        if (shown.isEmpty() && entry->GetParameter())
            shown = entry->GetParameter()->mName;
        QString line = QString(depth, QLatin1Char(' ')) + QString::number(entry->GetKind());
        if (!shown.isEmpty())
            line += QLatin1Char(' ') + shown;
        lines << line;
        // Children follow directly after their parent, each level one space further in: kind 11 at
        // depth 2 with the text Speed reads "  11 Speed". Expected lists must carry these leading
        // spaces, as the comparisons are exact.
        lines += SummaryLines(*entry, depth + 1);
    }
    return lines;
}

class ZDataRepositorySummariesTest : public SensorRepositoryTest
{
protected:
    QStringList Build(const ZDataSummaryDefinition& definition, int32_t mode = 0)
    {
        ZDataSummary summary;
        // The -1 in fifth place leaves the analyses' generic type open; the video test passes a
        // type there to narrow the tree.
        mRepository->ConstructDataSummary(&summary, &definition, mode, 1, -1, -1, {});
        return SummaryLines(summary);
    }
};

TEST_F(ZDataRepositorySummariesTest, EmptyDefinitionsGiveEmptyTrees)
{
    // With Speed registered, an empty tree must come from the definition and not from a lack of
    // sources.
    Register(1007, QStringLiteral("Speed"));
    ZDataSummaryDefinition none(0);
    // The same child 11 below a default-constructed definition does list Speed, as the last test
    // of this file shows, so here it is the 0 given to the constructor that keeps the tree empty.
    none.Create(11);
    EXPECT_TRUE(Build(none).isEmpty());
    ZDataSummaryDefinition childless;
    EXPECT_TRUE(Build(childless).isEmpty());
}

TEST_F(ZDataRepositorySummariesTest, GroupsOfCalculationsAndConstants)
{
    Register(1007, QStringLiteral("Speed"))->Add(1);
    WatchedMeasurement* hidden = Register(1007, QStringLiteral("Hidden"));
    hidden->SetHidden(true);
    ZDataSummaryDefinition definition;
    ZDataSummaryDefinition* group = definition.Create(18);
    // Create returns the new child, so chained calls go one level deeper, while repeated calls on
    // group add siblings.
    group->Create(7)->Create(12);
    group->Create(8);
    group->Create(9);
    group->Create(10);
    // Node 7 expands to one 11 per visible calculation, each with its data sets as 12. Hidden is
    // left out in mode 0, and 8, 9 and 10 add no line.
    EXPECT_EQ(Build(definition), QStringList({ "18 !Calculations!", " 7", "  11 Speed", "   12 1/1" }))
        << "no constant, so neither constant group; no immediate calculation group without a child";
    // Mode 3 brings in the hidden calculation too. It has no 12 below it, because no data set was
    // added to it.
    EXPECT_EQ(Build(definition, 3),
        QStringList({ "18 !Calculations!", " 7", "  11 Speed", "   12 1/1", "  11 Hidden" }));

    // One constant is enough to bring up both constant groups: 9 lists it as "11 g", while 10,
    // defined without a child, appears as an empty node. Node 8 stays away.
    mRepository->CreateConstant(QStringLiteral("g"), ZDataValue::MakeSet(9.81), true);
    EXPECT_EQ(Build(definition),
        QStringList({ "18 !Calculations!", " 7", "  11 Speed", "   12 1/1", " 9", "  11 g", " 10" }));

    Register(1002, QStringLiteral("Other clock"));
    ZDataSummaryDefinition clocks;
    // The single 11 of this definition yields three entries, one for each time source, two of them
    // not registered by this test.
    clocks.Create(15)->Create(11);
    EXPECT_EQ(Build(clocks), QStringList({ "15 !Clock", " 11 Time", " 11 Date and Time", " 11 Other clock" }))
        << "the masters lead the time measurements";
}

TEST_F(ZDataRepositorySummariesTest, EachSensorListsItsOwnMeasurementsInTheirOrder)
{
    FakeConnectedSensors connected;
    FakeSensorHardware::FakeSensor& left = mHardware.AddSensor(1);
    FakeSensorHardware::FakeSensor& right = mHardware.AddSensor(2);
    connected.Add(QStringLiteral("Left"), 0.1).mSensor = left.Handle();
    connected.Add(QStringLiteral("Right"), 0.1).mSensor = right.Handle();
    // Registered alternately, so that each sensor's measurements are apart among the sources.
    const struct
    {
        FakeSensorHardware::FakeSensor* mSensor;
        const char* mName;
    } measurements[] = { { &left, "L1" }, { &right, "R1" }, { &left, "L2" }, { &right, "R2" } };
    int32_t id = 1;
    for (const auto& m : measurements) {
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(m.mSensor, id++);
        hardware.mFacts.mName = QString::fromLatin1(m.mName);
        hardware.mFacts.mVisible = true;
        RegisterSensorOf(hardware);
    }
    ZDataSummaryDefinition definition;
    // Kind 3 does not appear in the result: a node of kind 2 for each sensor takes its place, and
    // the child 11 is repeated below each with that sensor's measurements.
    definition.Create(3)->Create(11);
    EXPECT_EQ(
        Build(definition), QStringList({ "2 Left", " 11 L1", " 11 L2", "2 Right", " 11 R1", " 11 R2" }));
}

TEST_F(ZDataRepositorySummariesTest, ParameterNodesListOnlyBuiltInParameters)
{
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    const QUuid userParameter = QUuid::createUuid();
    // The user parameter must really exist, or its absence from the lines below would prove
    // nothing.
    ASSERT_EQ(manager->AddRunParameter(userParameter, QStringLiteral("Mass"), 1), 0);
    ZDataSummaryDefinition definition;
    definition.Create(28);
    definition.Create(26);
    const QStringList lines = Build(definition);
    EXPECT_TRUE(lines.contains(" 13 !Name!")) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.contains(" 13 Mass"));
    // Only the place of 28 and the presence of 26 are fixed, so the number of built-in parameters
    // can change without breaking the test.
    EXPECT_EQ(lines.first(), "28");
    EXPECT_TRUE(lines.contains("26"));
}

// The analyses of each video source under its own node, in the order of the sources' first analyses;
// an invisible one in the hidden group of its source; a source none of whose analyses has the asked
// generic type gets no node.
TEST_F(ZDataRepositorySummariesTest, VideoAnalysesAreListedUnderTheirVideoSources)
{
    // The two array elements merely supply distinct addresses that tell one video source from
    // another. The test never reads through these pointers, and there is no sensor object behind
    // them.
    char cameras[2] = {};
    auto* camera = reinterpret_cast<Korvel::IVideoSensor*>(&cameras[0]);
    auto* other = reinterpret_cast<Korvel::IVideoSensor*>(&cameras[1]);
    constexpr int32_t Length = 4;
    constexpr int32_t Angle = 9;
    const auto analysis = [this](int32_t type, const char* name, Korvel::IVideoSensor* video) {
        const ZDataToken token = mRepository->CreateVideoAnalysisMeasurement(
            type, QString::fromLatin1(name), QStringLiteral("Ball"), 0, video, nullptr);
        return mRepository->GetDataSource(token.GetEUID());
    };
    // The creation order sets the order of the nodes: first the analyses without a video source,
    // then those of other, then those of camera. Y Position comes after Turn but still joins the
    // first node.
    analysis(Length, "X Position", nullptr);
    analysis(Angle, "Turn", other);
    analysis(Length, "Y Position", nullptr);
    ZData::IDataSource* hidden = analysis(Length, "Height", camera);
    ASSERT_NE(hidden, nullptr);
    hidden->SetVisible(false);
    analysis(Length, "Width", camera);

    ZDataSummaryDefinition definition;
    mRepository->BuildDefaultSummaryDefinition(&definition);
    ZDataSummaryDefinition videoOnly;
    ZDataSummaryDefinition* video = videoOnly.Create(23)->Create(6);
    video->Create(11);
    video->Create(30)->Create(11);
    // Each of the three sources repeats the whole pattern below kind 6, including the hidden group
    // 30 when it has nothing to list. Height, made invisible above, is the one entry that lands
    // there.
    EXPECT_EQ(Build(videoOnly),
        QStringList(
            { "23", " 6", "  11 X Position", "  11 Y Position", "  30 !Hidden Sources!", " 6", "  11 Turn",
                "  30 !Hidden Sources!", " 6", "  11 Width", "  30 !Hidden Sources!", "   11 Height" }));

    ZDataSummary lengths;
    mRepository->ConstructDataSummary(&lengths, &videoOnly, 0, 1, Length, -1, {});
    const QStringList lines = SummaryLines(lengths);
    // Two nodes remain, for the analyses without a source and for camera. The source other has
    // just Turn, of type Angle, so its node goes as a whole.
    EXPECT_EQ(lines.count(" 6"), 2) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.contains("  11 Turn"));
    const QStringList all = Build(definition);
    EXPECT_TRUE(all.contains("  11 Y Position")) << "the default definition lists them too";
}

TEST_F(ZDataRepositorySummariesTest, UnexpectedKindsAreLoggedAndTheBuildGoesOn)
{
    Register(1007, QStringLiteral("Speed"));
    LogCapture log;
    ZDataSummaryDefinition definition;
    // A 12 directly below 20 provokes the message. The nodes after it are there to show that the
    // build does not stop at that point.
    definition.Create(20)->Create(12);
    definition.Create(14)->Create(11)->Create(12);
    definition.Create(11);
    const QStringList lines = Build(definition);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Unexpected data summary type 20 in data summary for data set.")));
    // The odd node itself stays in the tree with its group name, and the plain 11 at the end of
    // the definition is still filled.
    EXPECT_EQ(lines.first(), "20 !Experiment Constants!");
    EXPECT_TRUE(lines.contains("11 Speed"));
}
} // namespace
