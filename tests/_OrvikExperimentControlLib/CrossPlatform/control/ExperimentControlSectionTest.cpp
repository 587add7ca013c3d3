/*
 * Checks how an experiment control writes its settings section to XML and reads it back. The
 * fixture's two helpers carry each test: one saves the live control into a fresh document and
 * returns the text, the other parses a text and loads it into the same control. A test therefore
 * either sets entries up through the control and passes its own output back in, or feeds
 * handwritten XML and inspects the entries found by id. Loading replaces the control's entries, so
 * a settings pointer has to be looked up again after each load.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/xml/DomComparison.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

#include <cmath>
#include <functional>

using namespace ExperimentControls;

namespace {
// Both helpers act on the fixture's single control, so whatever an earlier load left behind, such
// as the active id, is still there for the next one.
class ExperimentControlSectionTest : public ControllerFixture
{
protected:
    // Save fills an element supplied by the caller, so the root is created and attached first. The
    // text comes from QDomDocument::toString, which ends an element with a newline; exact
    // comparisons have to include it.
    QString Saved()
    {
        QDomDocument document;
        QDomElement section = document.createElement(QStringLiteral("ExperimentControl"));
        document.appendChild(section);
        mControl->Save(section);
        return document.toString();
    }

    // Returns void because ASSERT_TRUE needs that. A failed read leaves only this helper, not the
    // calling test, so the checks after the call still run against the control's previous state.
    void LoadText(const QString& text)
    {
        QDomDocument document;
        ASSERT_TRUE(
            ZXmlDocumentReader::Read(text.toUtf8(), ZXmlDocumentReader::DefaultMaximumSize, document));
        QDomElement section = document.documentElement();
        mControl->Load(section);
    }
};
} // namespace

TEST_F(ExperimentControlSectionTest, TheSectionSavesAndLoadsEqual)
{
    WatchedMeasurement* source = AddSource("temperature");
    IExperimentSettings* three = mControl->CreateSettings(3, false);
    three->SetRecordingMode(FastMonitor);
    three->SetCommonSamplingRate(SamplingRate(2.5, int32_t(SamplingRate::Kilohertz)));
    ZStartCondition& start = three->GetStartCondition();
    start.SetDataSourceId(source->GetEUID());
    // Seven digits are chosen on purpose: six significant digits, Qt's default for numbers, would
    // give 1.23457e+06 and lose the last one.
    start.SetThreshold(ZPhysicalQuantity(1234567.0, 0));
    start.SetBehavior(Conditions::PositiveEdge);
    start.SetActive(true);
    IExperimentSettings* seven = mControl->CreateSettings(7, false);
    // One third has no finite decimal or binary form, so the exact comparison after loading holds
    // only if enough digits are written to restore the same double.
    seven->SetCommonSamplingRate(SamplingRate(1.0 / 3.0, int32_t(SamplingRate::Seconds)));
    seven->GetStopCondition().SetOffset(ZPhysicalQuantity(0.1, 0));

    const QString saved = Saved();
    // The mode is saved by its name, not by its number, while units are saved as numbers.
    EXPECT_TRUE(saved.contains("<RecordingMode Value=\"FastMonitor\"/>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Threshold=\"1234567\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Units=\"7937\"")) << saved.toStdString();

    // Entries 3 and 7 still exist here, so this also covers loading over ids that are already
    // taken.
    LoadText(saved);
    // The two saves are compared as element trees, and the first mismatch is reported through the
    // difference text.
    QDomDocument before;
    QDomDocument after;
    ASSERT_TRUE(before.setContent(saved));
    ASSERT_TRUE(after.setContent(Saved()));
    QString difference;
    EXPECT_TRUE(SameElement(before.documentElement(), after.documentElement(), &difference))
        << difference.toStdString();
    IExperimentSettings* loaded = mControl->FindSettings(3);
    ASSERT_NE(loaded, nullptr);
    // Load builds a new object for id 3. The old pointer serves only as an address here and must
    // not be dereferenced any more.
    EXPECT_NE(loaded, three);
    EXPECT_EQ(loaded->GetStartCondition().GetThreshold().GetValue(), 1234567.0);
    EXPECT_EQ(loaded->GetStartCondition().GetDataSourceId(), source->GetEUID());
    EXPECT_EQ(mControl->FindSettings(7)->GetCommonSamplingRate().GetValue(), 1.0 / 3.0);
    // No ActiveSettingsId was ever set: the active id 0 was written and read back.
    EXPECT_EQ(mControl->GetActiveSettingsId(), 0);
}

TEST_F(ExperimentControlSectionTest, AnEmptySectionStaysEmptyAndKeepsTheActiveId)
{
    // With no entries, not even an empty collection element is written.
    EXPECT_EQ(Saved(), QStringLiteral("<ExperimentControl/>\n"));
    // The first entry has an unknown tag name but is still read, since its SettingsId is enough.
    // The collection names no active id, and the expected result is 3, the id of the last entry,
    // not 7.
    LoadText("<ExperimentControl><ExperimentSettingsCollection><Odd SettingsId=\"7\"/>"
             "<ExperimentSettings SettingsId=\"3\"/></ExperimentSettingsCollection></ExperimentControl>");
    EXPECT_TRUE(mControl->HasSettings(7));
    EXPECT_EQ(mControl->GetActiveSettingsId(), 3);
    // An empty section removes the entries but leaves the active id alone, so it stays 3 although
    // no entry 3 exists any longer.
    LoadText("<ExperimentControl/>");
    EXPECT_FALSE(mControl->HasSettings(3));
    EXPECT_EQ(mControl->GetActiveSettingsId(), 3);
}

// A second entry under one id used to be read into the process-wide default entry.
TEST_F(ExperimentControlSectionTest, ADuplicateSettingsIdIsSkippedWithALogLine)
{
    // The capture has to exist before the load, because the line is logged while the section is
    // read.
    LogCapture log;
    // The second entry differs in both mode and rate, so anything read from it would show up,
    // either in entry 2 or in the default entry checked below.
    LoadText("<ExperimentControl><ExperimentSettingsCollection ActiveSettingsId=\"2\">"
             "<ExperimentSettings SettingsId=\"2\"><RecordingMode Value=\"Manual\"/></ExperimentSettings>"
             "<ExperimentSettings SettingsId=\"2\"><RecordingMode Value=\"PreStart\"/>"
             "<CommonSamplingRate Value=\"5\" Units=\"256\"/></ExperimentSettings>"
             "</ExperimentSettingsCollection></ExperimentControl>");
    EXPECT_EQ(mControl->FindSettings(2)->GetRecordingMode(), Manual);
    ZExperimentSettings* fallback = ZExperimentControl::GetDefaultSettings();
    EXPECT_EQ(fallback->GetRecordingMode(), Continuous);
    EXPECT_EQ(fallback->GetCommonSamplingRate().GetValue(), 20.0);
    EXPECT_TRUE(log.Contains("second settings entry")) << log.Lines().join('\n').toStdString();
}

TEST_F(ExperimentControlSectionTest, HostileSectionTextsLoadAsTheReaderSays)
{
    // One XML fragment placed inside a settings entry, and a predicate that the loaded entry must
    // satisfy.
    struct Case
    {
        const char* mSettings;
        std::function<bool(IExperimentSettings&)> mHolds;
    };
    // A mode may be given as a number, so "4" reads as PreStart, but names are case sensitive and
    // "continuous" gives 0. Numbers outside the range, such as 4294967296 (2 to the power 32) and
    // -1, give 0 as well. The flag text "x" counts as true.
    const std::vector<Case> cases = {
        { "<RecordingMode Value=\"4\"/>",
            [](IExperimentSettings& s) { return s.GetRecordingMode() == PreStart; } },
        { "<RecordingMode Value=\"continuous\"/>",
            [](IExperimentSettings& s) { return s.GetRecordingMode() == 0; } },
        { "<RecordingMode Value=\"4294967296\"/>",
            [](IExperimentSettings& s) { return s.GetRecordingMode() == 0; } },
        { "<RecordingMode Value=\"-1\"/>", [](IExperimentSettings& s) { return s.GetRecordingMode() == 0; } },
        { "<CommonSamplingRate Value=\"nan\" Units=\"7936\"/>",
            [](IExperimentSettings& s) { return std::isnan(s.GetCommonSamplingRate().GetRealValue()); } },
        { "<CommonSamplingRate Value=\"12\"/>",
            [](IExperimentSettings& s) {
                // A value without Units gives unit 0, unlike the element without attributes in the
                // next case, which gives unit 256.
                return s.GetCommonSamplingRate().GetValue() == 12.0
                    && s.GetCommonSamplingRate().GetUnit() == 0;
            } },
        { "<CommonSamplingRate/>",
            [](IExperimentSettings& s) {
                return s.GetCommonSamplingRate().GetValue() == 0.0
                    && s.GetCommonSamplingRate().GetUnit() == 256;
            } },
        { "<CommonSamplingRate Value=\"1e999\" Units=\"hertz\"/>",
            [](IExperimentSettings& s) {
                // 1e999 is beyond the range of a double and reads as 0, not as infinity. Units are
                // expected as a number, so the word "hertz" also reads as 0.
                return s.GetCommonSamplingRate().GetValue() == 0.0
                    && s.GetCommonSamplingRate().GetUnit() == 0;
            } },
        { "<UseCommonSamplingRate Value=\"x\"/>",
            [](IExperimentSettings& s) { return s.IsUsingCommonSamplingRate(); } },
        { "<StartStopConditions><StartCondition Behavior=\"7\" Threshold=\"huge\" DataSource=\"{bad}\"/>"
          "</StartStopConditions>",
            [](IExperimentSettings& s) {
                // Each attribute is read on its own: the behavior number is taken as it stands,
                // while the unreadable threshold and id fall back to zero and null. The stop
                // condition has no element and keeps behavior 0.
                return s.GetStartCondition().GetBehavior() == 7
                    && s.GetStartCondition().GetThreshold().GetValue() == 0
                    && s.GetStartCondition().GetDataSourceId().isNull()
                    && s.GetStopCondition().GetBehavior() == 0;
            } },
        { "<StartStopConditions><StopCondition DataSource=\"{6f1c2a3b-0000-4000-8000-000000000002}\"/>"
          "</StartStopConditions>",
            [](IExperimentSettings& s) { return !s.GetStopCondition().GetDataSourceId().isNull(); } },
    };
    // Every case reuses id 5. This works because each load drops the entry of the case before it.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mSettings);
        LoadText(QStringLiteral("<ExperimentControl><ExperimentSettingsCollection>"
                                "<ExperimentSettings SettingsId=\"5\">%1</ExperimentSettings>"
                                "</ExperimentSettingsCollection></ExperimentControl>")
                     .arg(QString::fromLatin1(testCase.mSettings)));
        // Stops the whole test rather than the single case, since the predicate needs an entry to
        // look at.
        ASSERT_NE(mControl->FindSettings(5), nullptr);
        EXPECT_TRUE(testCase.mHolds(*mControl->FindSettings(5)));
    }
    // 99999999999 does not fit into 32 bits and reads as 0, yet the entry is still created, under
    // id 0. The active id -3 ends up as 0 too.
    LoadText("<ExperimentControl><ExperimentSettingsCollection ActiveSettingsId=\"-3\">"
             "<ExperimentSettings "
             "SettingsId=\"99999999999\"/></ExperimentSettingsCollection></ExperimentControl>");
    EXPECT_TRUE(mControl->HasSettings(0));
    EXPECT_EQ(mControl->GetActiveSettingsId(), 0);
}

TEST_F(ExperimentControlSectionTest, TheTargetAndActiveSensorsReadAsTheCommonRateFlagAllows)
{
    const QString target = QStringLiteral("{6f1c2a3b-0000-4000-8000-00000000000a}");
    const QString active = QStringLiteral("{6f1c2a3b-0000-4000-8000-00000000000b}");
    struct Case
    {
        const char* mName;
        QString mChildren;
        QUuid mTarget;
        QUuid mActive;
    };
    // The first two cases differ only in the flag: the target sensor is read both times, the
    // active sensor only while the common rate is off. The third has a malformed target and no
    // active sensor element, and both ids stay null.
    const Case cases[] = {
        { "a sensor leads",
            QStringLiteral(R"(<UseCommonSamplingRate Value="0"/><TargetSensor Value="%1"/>)"
                           R"(<ActiveSensorSettings SensorUid="%2"/>)")
                .arg(target, active),
            QUuid(target), QUuid(active) },
        { "the common rate leads",
            QStringLiteral(R"(<UseCommonSamplingRate Value="1"/><TargetSensor Value="%1"/>)"
                           R"(<ActiveSensorSettings SensorUid="%2"/>)")
                .arg(target, active),
            QUuid(target), QUuid() },
        { "malformed and absent",
            QStringLiteral(R"(<UseCommonSamplingRate Value="0"/><TargetSensor Value="{zz}"/>)"), QUuid(),
            QUuid() },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        LoadText(
            QStringLiteral(R"(<ExperimentControl><ExperimentSettingsCollection ActiveSettingsId="4">)"
                           R"(<ExperimentSettings SettingsId="4">%1<SensorSettingsCollection>)"
                           R"(<SensorSettings SensorUid="%2" SamplingRate="5"/></SensorSettingsCollection>)"
                           R"(</ExperimentSettings></ExperimentSettingsCollection></ExperimentControl>)")
                .arg(testCase.mChildren, active));
        // The sensor getters are called on the concrete class. The cast keeps a null pointer null,
        // so checking after it is enough.
        auto* settings = static_cast<ZExperimentSettings*>(mControl->FindSettings(4));
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->GetTargetSensor(), testCase.mTarget);
        EXPECT_EQ(settings->GetActiveSensorUid(), testCase.mActive);
        // No hub knows the sensor: its element is dropped.
        EXPECT_TRUE(settings->GetSensorSettingsCollection().isEmpty());
        // The trailing space in the pattern keeps SensorSettingsCollection from being counted.
        EXPECT_EQ(Saved().count(QStringLiteral("<SensorSettings ")), 0);
    }
}

// Older files kept a stop only in the settings that were active when they were saved: every page's
// settings read from the file take the active settings' conditions, the others keep theirs.
TEST_F(ExperimentControlSectionTest, EveryPageOfTheFileTakesTheConditionsOfTheActiveSettings)
{
    for (int id : { 1, 2, 3 })
        mControl->CreateSettings(id, false);
    // Only entry 2 is changed, a stop condition here and a start offset below, so the values in
    // entries 1 and 3 after loading can come only from it.
    ZStopCondition& stop = mControl->FindSettings(2)->GetStopCondition();
    stop.SetActive(true);
    stop.SetBehavior(Conditions::IsAbove);
    stop.SetThreshold(ZPhysicalQuantity(3.0, 0));
    mControl->FindSettings(2)->GetStartCondition().SetOffset(ZPhysicalQuantity(0.25, 0));
    mControl->SetActiveSettings(2);
    QString older = Saved();
    // Exactly one threshold of 3 in the text shows that saving does not spread the conditions; the
    // sharing happens during the load.
    ASSERT_EQ(older.count(QStringLiteral("Threshold=\"3\"")), 1) << older.toStdString();

    LoadText(older);
    for (int id : { 1, 2, 3 }) {
        SCOPED_TRACE(id);
        IExperimentSettings* settings = mControl->FindSettings(id);
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->GetStopCondition().GetActive());
        EXPECT_EQ(settings->GetStopCondition().GetBehavior(), Conditions::IsAbove);
        EXPECT_EQ(settings->GetStopCondition().GetThreshold().GetValue(), 3.0);
        EXPECT_EQ(settings->GetStartCondition().GetOffset().GetValue(), 0.25);
    }
    EXPECT_EQ(mControl->GetActiveSettingsId(), 2);

    // Without active settings in the file nothing is shared.
    LoadText(
        older.replace(QStringLiteral("ActiveSettingsId=\"2\""), QStringLiteral("ActiveSettingsId=\"0\"")));
    // With active id 0 in the same text, entry 1 keeps its own inactive stop and entry 2 the one
    // saved with it.
    EXPECT_FALSE(mControl->FindSettings(1)->GetStopCondition().GetActive());
    EXPECT_TRUE(mControl->FindSettings(2)->GetStopCondition().GetActive());
}
