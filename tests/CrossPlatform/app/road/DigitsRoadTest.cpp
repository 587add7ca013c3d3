// The digits display of the computer's sound, made from the palette in German before the first run:
// one name in its title row, dashes at the figures' size before a value, and figures of one size while
// the run records.
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

#include "CrossPlatform/meters/VNDataDigits.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QSet>

namespace {

using DigitsRoadTest = RoadInGerman<RoadRunsFixture>;

TEST_F(DigitsRoadTest, TheSoundsDigitsShowOneNameAndDashesAndFiguresOfOneSize)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataDigitsClass);
    auto* digits = item ? qobject_cast<VNDataDigits*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(digits, nullptr) << "the palette made no digits display";
    ChooseFromTheMenu(digits->GetMeasurementSelector(), mSound->GetLongName());
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("road-digits-before-the-run"));

    // The title row names the sound once; the run's place says there is no run yet.
    EXPECT_EQ(digits->GetMeasurementSelector()->GetText(), mSound->GetLongName());
    EXPECT_NE(digits->GetRunSelector()->GetText(), mSound->GetLongName()) << "the sound is named twice";
    // Dashes, with the decimal comma, drawn at the size the figures take.
    ZTextElement* value = digits->GetValueLabel();
    const QString dashes = value->GetText();
    EXPECT_TRUE(dashes.startsWith(QStringLiteral("-,-"))) << dashes.toStdString();
    EXPECT_EQ(dashes.count(QLatin1Char('-')), dashes.size() - 1) << dashes.toStdString();
    const int dashSize = value->font().pixelSize();

    // Every value the run shows is drawn at one size, the dashes' size, also one written with a power of
    // ten (a sample passing zero).
    QToolButton* record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ASSERT_FALSE(ZExperimentControl::Instance()->IsIdle()) << "Record Data did not start";
    QSet<int> sizes;
    QStringList shown;
    RunOnTheRealClockUntil(
        [&] {
            if (value->GetText() != dashes) {
                sizes.insert(value->font().pixelSize());
                if (!shown.contains(value->GetText()))
                    shown << value->GetText();
            }
            return false;
        },
        3000);
    SaveScreenshot(QStringLiteral("road-digits-while-recording"));
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ASSERT_TRUE(SettleUntil([] { return ZExperimentControl::Instance()->IsIdle(); }));
    ASSERT_GE(shown.size(), 5) << "the display showed few values: " << qPrintable(shown.join(' '));
    EXPECT_EQ(sizes, QSet<int> { dashSize }) << qPrintable(shown.join(' '));
    for (const QString& text : qAsConst(shown))
        EXPECT_TRUE(text.contains(QLatin1Char(','))) << text.toStdString();
    EXPECT_NE(digits->GetRunSelector()->GetText(), mSound->GetLongName());
    EXPECT_EQ(MissingTextLines(), QStringList());
}

} // namespace
