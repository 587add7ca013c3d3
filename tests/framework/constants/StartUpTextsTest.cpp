#include "framework/constants/StartUpTexts.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/DataModelNames.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/constants/RepositoryConstants.h"
#include "framework/constants/VideoConstants.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(StartUpTexts, EveryGroupReceivesItsTexts)
{
    // A set, since one id may be asked for more than once: both range names below come from 11820.
    QSet<int> asked;
    FillStartUpTexts([&asked](int id) {
        asked.insert(id);
        return QStringLiteral("L%1").arg(id);
    });
    // These ids must be among those asked for; further ids do not fail the test.
    for (int id : { 10179, 10031, 13383, 10126, 20001, 12004, 11643, 11819, 11820, 5023, 10759, 11464, 10153,
             10159, 10163, 10349, 10352 })
        EXPECT_TRUE(asked.contains(id)) << id;
    EXPECT_EQ(DefaultDataSetName, QStringLiteral("L10179"));
    EXPECT_EQ(BuiltInParameterNames[TrialNameParameter], QStringLiteral("L13383"));
    EXPECT_EQ(DataSetNamePattern, QStringLiteral("L10180"));
    EXPECT_EQ(ModelRangeName, QStringLiteral("L11820"));
    EXPECT_EQ(ImportRangeName, QStringLiteral("L11820"));
    EXPECT_EQ(WizardButtonTexts[WizardNext], QStringLiteral("L5021"));
    EXPECT_EQ(PropertyTexts[PropertyChangeText], QStringLiteral("L10162"));
    EXPECT_EQ(VideoPlayerTextList[RecorderSettingsKey], QStringLiteral("L10351"));
    // Names the repository's setters replace are not texts of the table.
    EXPECT_EQ(FrequencyMeasurementName, QStringLiteral("!Frequency!"));
    EXPECT_EQ(BuiltInParameterNames[RunTrialParameter], QStringLiteral("!TrialID!"));
}
