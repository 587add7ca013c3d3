/*
 * Drives a digital readout display with fake sensor measurements and checks what it shows, what it
 * saves and which user actions become undo steps. A test makes a measurement, hands its token to
 * the display by setter, selector signal or drop event, and reads the outcome from the labels or
 * from input 0 of the display's data bundle. The undo stack is one shared instance that the
 * fixture rebuilds for each test. Tests note its active index before an action and compare it
 * afterwards, which tells an undoable change from a direct one.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/meters/VNDataDigitsNumberFormatterCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace {
// Given to the fake measurement as both base and default unit and later passed to SetInputUnit, so
// that call picks the unit the measurement already has.
constexpr int32_t DigitsTestCelsius = 0x0200;
} // namespace

// Owns the displays it hands out and gives each test an empty undo stack, so indexes and step
// counts start from a known state.
class VNDataDigitsTest : public SensorRepositoryTest
{
protected:
    void SetUp() override
    {
        SensorRepositoryTest::SetUp();
        UseEnglishNumberTexts();
        // The stack is reached through a static instance, so one left from earlier would carry its
        // steps into this test. It is destroyed before a new one is initialized.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The displays go first, while the undo stack and the sensor repository they work with
        // still exist. The rest follows in the reverse order of SetUp.
        mDisplays.clear();
        ZUndoStack::DestroyInstance();
        SensorRepositoryTest::TearDown();
    }

    // The returned pointer stays owned by mDisplays and is valid until TearDown. A further call
    // may move the unique_ptrs inside the vector but not the displays, so pointers from earlier
    // calls stay good.
    VNDataDigits* NewDisplay()
    {
        mDisplays.push_back(std::make_unique<VNDataDigits>());
        // The icon test paints into an image of this same size and reads one fixed pixel of it, so
        // a change here has to be matched there.
        mDisplays.back()->resize(300, 140);
        return mDisplays.back().get();
    }

    // Each call adds a new sensor with its own measurement, so two calls give two distinct
    // measurements that share name, unit and value. The optional out parameter hands back the fake
    // hardware, through which a test can later change facts such as mActive.
    ZSensorMeasurement* AddTemperature(FakeSensorHardware::FakeMeasurement** fake = nullptr)
    {
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&mHardware.AddSensor(1));
        if (fake)
            *fake = &hardware;
        // The facts are filled in before RegisterSensorOf gets the hardware, so the measurement is
        // registered with its name and units already in place.
        hardware.mFacts.mName = QStringLiteral("Temperature");
        hardware.mFacts.mBaseUnit = DigitsTestCelsius;
        hardware.mFacts.mDefaultUnit = DigitsTestCelsius;
        ZSensorMeasurement* temperature = RegisterSensorOf(hardware);
        ZDataSet* run = AddRunDataSet(*temperature, 1);
        // The value has more decimals than the display shows by default: 21.456 appears as "21.5",
        // where cutting off instead of rounding would give "21.4".
        run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(21.456), ZDataSet::EditPolicy::Forced);
        return temperature;
    }

    // Reads the decimals held by the bundle for input 0, not the display's own formatter. The
    // precision test compares the two separately.
    static int Decimals(VNDataDigits* display)
    {
        return display->GetDataBundle()->GetInputNumberFormatter(0).GetFixedDecimals();
    }

    // Saves the display under a new Root element and returns the VNDataDigits child, or a null
    // element if Save wrote none. The document comes from the caller because the returned element
    // is a handle into it, and its parent Root is needed by the load test too.
    static QDomElement Saved(VNDataDigits* display, QDomDocument& document)
    {
        QDomElement root = document.createElement(QStringLiteral("Root"));
        document.appendChild(root);
        display->Save(root);
        return root.firstChildElement(QStringLiteral("VNDataDigits"));
    }

    // Lets a test move time forward itself instead of waiting, as settle does in steps of 100 ms.
    TestClock mClock;
    LabelTemplateScope mTemplates;
    // A display that a test adds to a QGraphicsScene must be removed before the scene ends, since
    // a scene deletes its items and the unique_ptr here would delete the display again.
    std::vector<std::unique_ptr<VNDataDigits>> mDisplays;
};

TEST_F(VNDataDigitsTest, ANewDisplayIsNamedAndRegisteredByClassName)
{
    VNDataDigits* display = NewDisplay();
    EXPECT_EQ(display->objectName(), "VNDataDigits");
    EXPECT_TRUE(display->acceptDrops());
    EXPECT_EQ(display->GetMeasurementSelector()->objectName(), "Measurement Picker");
    EXPECT_EQ(display->GetRunSelector()->objectName(), "Run Picker");
    // Index 2 with the state off is the starting choice. The test of bad saved values relies on it
    // as the value that must survive.
    EXPECT_EQ(display->GetStatistics().GetIndex(), 2);
    EXPECT_EQ(display->GetStatistics().GetNames().size(), 5);
    EXPECT_FALSE(display->GetStatistics().mState);
    // A dash while no measurement is chosen.
    EXPECT_EQ(display->GetValueLabel()->GetText(), QString(QChar(0x2013)));
    EXPECT_EQ(display->GetPlaceholder(), "-.--");
    EXPECT_NE(dynamic_cast<IEmbeddableContent*>(display), nullptr);
    // With a measurement it shows its value.
    display->SetDataToken(AddTemperature()->GetDataToken());
    EXPECT_EQ(display->GetValueLabel()->GetText(), "21.5");

    // The registry can create the display by its class name only after the displays have been
    // registered.
    RegisterDisplays();
    std::unique_ptr<QObject> made(
        NamedCreatorRegistry::Instance().Create(DisplayClassNames::DataDigitsClass));
    // qobject_cast gives null for a null pointer as well as for a wrong type, so this one check
    // covers a failed creation too.
    EXPECT_NE(qobject_cast<VNDataDigits*>(made.get()), nullptr);
}

// Merging shows in two numbers: the decimals grow by five while the active index grows by one.
// Both displays show the same measurement, so nothing but the display itself separates their
// steps.
TEST_F(VNDataDigitsTest, PrecisionPressesOfOneDisplayMergeIntoOneUndoStep)
{
    ZSensorMeasurement* temperature = AddTemperature();
    VNDataDigits* first = NewDisplay();
    VNDataDigits* second = NewDisplay();
    first->SetDataToken(temperature->GetDataToken());
    second->SetDataToken(temperature->GetDataToken());
    // An explicit format of two decimals gives both displays the same known start. It is set on
    // the bundle directly, before the undo index is noted, so it does not enter the count.
    for (VNDataDigits* display : { first, second }) {
        ZNumberFormatter two;
        two.SetFixedDecimals(2);
        display->GetDataBundle()->SetInputNumberFormatter(0, two);
    }
    ZUndoStack* undo = ZUndoStack::Instance();
    const int before = undo->ActiveIndex();
    for (int press = 0; press < 5; ++press)
        emit first->SignalIncreasePrecisionTriggered();
    // Five presses starting from two decimals give seven.
    EXPECT_EQ(Decimals(first), 7);
    EXPECT_EQ(undo->ActiveIndex(), before + 1) << "five presses, one step";
    // The newest step on the stack belongs to the first display at this point, so this press must
    // not be merged into it.
    emit second->SignalIncreasePrecisionTriggered();
    EXPECT_EQ(undo->ActiveIndex(), before + 2) << "another display's press is its own step";
    // The first undo takes back only the second display's press, from 3 to 2 decimals. The next
    // one takes back the merged step as a whole, from 7 to 2.
    undo->Undo();
    EXPECT_EQ(Decimals(second), 2);
    EXPECT_EQ(Decimals(first), 7);
    undo->Undo();
    EXPECT_EQ(Decimals(first), 2);
    EXPECT_EQ(first->GetNumberFormatter().GetFixedDecimals(), 2) << "the bundle reports back to the display";

    // Goes from 2 to 1 decimal and is undone again below, so the last part starts from two
    // decimals once more.
    emit first->SignalDeacreasePrecisionTriggered();
    EXPECT_EQ(Decimals(first), 1);
    undo->Undo();
    // The default format already shown: nothing to push.
    first->GetDataBundle()->SetInputNumberFormatter(
        0, first->GetDataBundle()->GetInputSourceNumberFormatter(0));
    // Noted after the bundle was given its source format, so a change of the index can come only
    // from the signal that follows.
    const int atDefault = undo->ActiveIndex();
    emit first->SignalDefaultPrecisionTriggered();
    EXPECT_EQ(undo->ActiveIndex(), atDefault);
}

// A count of rows has no unit, so choosing it must empty the units label, and leaving it must
// bring the same text back.
TEST_F(VNDataDigitsTest, CountEmptiesTheUnitsUntilAnotherStatisticIsChosen)
{
    VNDataDigits* display = NewDisplay();
    display->SetDataToken(AddTemperature()->GetDataToken());
    display->GetDataBundle()->SetInputUnit(0, DigitsTestCelsius);
    const QString units = display->GetUnitsLabel()->GetText();
    // Without this check the comparison at the end could pass with two empty texts.
    ASSERT_FALSE(units.isEmpty());
    ZListWithStateType choice = display->GetStatistics();
    // The index alone is not enough: the choice takes effect only while its state is on. Index 4
    // is the count, the last of the five names.
    choice.mState = true;
    choice.SetIndex(4);
    // Goes through the Qt property, as a property panel would. setProperty returns false if the
    // class declares no such property, so a renamed property fails here. The second change below
    // uses the setter directly.
    ASSERT_TRUE(display->setProperty("Statistics", QVariant::fromValue(choice)));
    EXPECT_TRUE(display->GetUnitsLabel()->GetText().isEmpty());
    EXPECT_EQ(display->GetStatisticsLabel()->GetText(), display->GetStatistics().GetNames().at(4));
    choice.SetIndex(2);
    display->SetStatistics(choice);
    EXPECT_EQ(display->GetUnitsLabel()->GetText(), units);
}

TEST_F(VNDataDigitsTest, SavingAndLoadingKeepTheChoiceTheColourAndTheMeasurement)
{
    VNDataDigits* display = NewDisplay();
    ZSensorMeasurement* temperature = AddTemperature();
    display->SetDataToken(temperature->GetDataToken());
    // An alpha other than 255 shows whether the fourth component is saved as well.
    display->SetDisplayFontColor(QColor(10, 20, 30, 200));
    // Index 3 with the state on differs from a new display in both parts, so a Load that did
    // nothing would be noticed.
    display->SetStatistics(ZListWithStateType(3, display->GetStatistics().GetNames(), true));
    QDomDocument document;
    QDomElement saved = Saved(display, document);
    QStringList children;
    for (QDomElement child = saved.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    // The tags are compared as an ordered list, so an added, missing or moved element fails the
    // test.
    EXPECT_EQ(
        children, QStringList({ "Statistics", "FontColor", "DataBundle", "MeasurementPicker", "RunPicker" }));

    VNDataDigits* loaded = NewDisplay();
    loaded->Load(saved);
    EXPECT_EQ(loaded->GetStatistics(), display->GetStatistics());
    EXPECT_EQ(loaded->GetDisplayFontColor(), QColor(10, 20, 30, 200));
    // Compares pointers: the loaded display must find the very measurement that is still
    // registered, not an equal one.
    EXPECT_EQ(loaded->GetDataBundle()->GetInputDataSource(0), temperature);

    // The page gives back the element it handed to Save.
    QDomElement outer = saved.parentNode().toElement();
    // Load takes either the display's own element or the parent that holds it, and both must give
    // the same result.
    VNDataDigits* fromPage = NewDisplay();
    fromPage->Load(outer);
    EXPECT_EQ(fromPage->GetStatistics(), display->GetStatistics());
    EXPECT_EQ(fromPage->GetDataBundle()->GetInputDataSource(0), temperature);
}

// An opened file's display over a run whose rows come after the open, as a calculation computes its
// runs again then: it shows the run's last row as each block of rows comes, not only the rows there at
// its first report.
TEST_F(VNDataDigitsTest, AnOpenedDisplayShowsTheLastRowOfTheRowsItsRunGetsAfterTheOpen)
{
    VNDataDigits* display = NewDisplay();
    ZSensorMeasurement* temperature = AddTemperature();
    // The second run is empty while the first already has a row. A display that fell back to the
    // older run would show 21.5 here instead of its placeholder.
    ZDataSet* second = AddRunDataSet(*temperature, 2);
    ASSERT_NE(second, nullptr);
    display->SetDataToken(temperature->GetDataToken());
    QDomDocument document;
    QDomElement saved = Saved(display, document);

    VNDataDigits* opened = NewDisplay();
    opened->Load(saved);
    ASSERT_EQ(opened->GetDataBundle()->GetInputDataInfo(0), second) << "the display follows the newest run";
    const QString placeholder = opened->GetValueLabel()->GetText();
    // Moves the test clock by 500 ms in five steps and handles events after each, so work that one
    // step schedules can still run in a later one.
    const auto settle = [this] {
        for (int step = 0; step < 5; ++step) {
            mClock.AdvanceMs(100);
            QCoreApplication::processEvents();
        }
    };
    settle();
    EXPECT_EQ(opened->GetValueLabel()->GetText(), placeholder) << "a run without rows yet";
    // Counts rows, not seconds. The increment happens after use, so the rows get the times 0.0,
    // 0.1 and so on up to 0.5, and the failure text names 1, 3 and 6 rows.
    double time = 0;
    // The blocks end in 3.5, -1.75 and 9.75. In the second one the last value is not the largest,
    // so a display that showed the maximum, 4.25, would fail.
    for (const QVector<double>& block :
        QVector<QVector<double>> { { 3.5 }, { 4.25, -1.75 }, { 0.5, 2.0, 9.75 } }) {
        for (double value : block)
            second->AppendValue(
                ZDataValue::MakeSet(0.1 * time++), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
        settle();
        // The expected text comes from the display's own formatter, so the check does not depend
        // on how many decimals are in use.
        EXPECT_EQ(opened->GetValueLabel()->GetText(), opened->GetNumberFormatter().FormatValue(block.last()))
            << "after " << time << " rows";
    }
}

TEST_F(VNDataDigitsTest, BadSavedValuesAndDropsLeaveTheDisplayAsItWas)
{
    // Gives the state expected after loading the fragment. mLogged concerns only the message about
    // the statistic index, so it is false for refused colours too.
    struct Case
    {
        const char* mWhat;
        QString mXml;
        int mIndex;
        QColor mColor;
        bool mLogged;
    };
    // Five statistics make 0 to 4 the valid indexes, so 9 and -4 are out of range and the long
    // number does not fit a 32-bit int. A colour is taken whole or not at all: with R='1' but no
    // alpha the display stays black and does not become (1, 0, 0).
    const Case cases[] = {
        { "index 9", "<Statistics Enabled='1' Index='9'/>", 2, Qt::black, true },
        { "negative index", "<Statistics Enabled='1' Index='-4'/>", 2, Qt::black, true },
        { "huge index", "<Statistics Enabled='1' Index='99999999999999'/>", 2, Qt::black, true },
        { "good index", "<Statistics Enabled='1' Index='0'/>", 0, Qt::black, false },
        { "component above 255", "<FontColor R='300' G='0' B='0' A='255'/>", 2, Qt::black, false },
        { "component not an integer", "<FontColor R='1.5' G='0' B='0' A='255'/>", 2, Qt::black, false },
        { "component missing", "<FontColor R='1' G='0' B='0'/>", 2, Qt::black, false },
        { "good colour", "<FontColor R='1' G='2' B='3' A='255'/>", 2, QColor(1, 2, 3), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // A new display for each case keeps one case's accepted value from passing as the next
        // case's default.
        VNDataDigits* display = NewDisplay();
        QDomDocument document;
        ASSERT_TRUE(document.setContent("<VNDataDigits>" + c.mXml + "</VNDataDigits>"));
        QDomElement element = document.documentElement();
        // Created inside the loop and just before Load, so a message counts only for the case that
        // caused it.
        LogCapture log;
        display->Load(element);
        EXPECT_EQ(display->GetStatistics().GetIndex(), c.mIndex);
        EXPECT_EQ(display->GetDisplayFontColor(), c.mColor);
        EXPECT_EQ(log.Contains(QStringLiteral("statistic index")), c.mLogged);
    }

    VNDataDigits* display = NewDisplay();
    ZSensorMeasurement* temperature = AddTemperature();
    QMimeData measurement;
    temperature->GetDataToken().WriteToMimeData(measurement);
    QMimeData truncated;
    // Keeps at most the first five bytes, so the format is offered but its content is incomplete.
    truncated.setData(ZDataToken::MimeFormat, measurement.data(ZDataToken::MimeFormat).left(5));
    ZDataToken videoToken = temperature->GetDataToken();
    // Everything but the source type still names the real measurement, so the type alone must
    // cause the refusal.
    videoToken.SetDataSourceType(200);
    QMimeData video;
    videoToken.WriteToMimeData(video);
    EXPECT_FALSE(display->ApplyDroppedData(&truncated));
    EXPECT_FALSE(display->ApplyDroppedData(&video));
    // Checked after both refusals and before the good drop, which shows that neither left an input
    // behind.
    EXPECT_FALSE(display->GetDataBundle()->HasInputDataSource(0));
    EXPECT_TRUE(display->ApplyDroppedData(&measurement));
    EXPECT_EQ(display->GetDataBundle()->GetInputDataSource(0), temperature);
}

TEST_F(VNDataDigitsTest, MetaDataDescribesEachProperty)
{
    VNDataDigits* display = NewDisplay();
    struct Case
    {
        const char* mProperty;
        QString mFacing;
        QString mIcon;
        QString mCategory;
        QString mEnabled;
    };
    // An empty icon or category means that it is not checked for that property. The colour's
    // category is looked up by its resource number, so it follows the texts in use.
    const Case cases[] = {
        { "IncreasePrecision", "2", "display_IncreasePrecision.ico", "PRECISION", "false" },
        { "DecreasePrecision", "2", "display_DecreasePrecision.ico", "PRECISION", "false" },
        { "DefaultPrecision", "2", "display_Digits.ico", "PRECISION", "false" },
        { "Statistics", "2", "general_Statistics.ico", "", "" },
        { "DisplayFontColor", "1", "", ZResourceManager::GetString(11007), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mProperty);
        const QString xml = display->GetMetaData(QString::fromLatin1(c.mProperty));
        QDomDocument document;
        ASSERT_TRUE(document.setContent(xml)) << xml.toStdString();
        const QString text = document.toString();
        if (!c.mIcon.isEmpty())
            EXPECT_TRUE(text.contains(c.mIcon)) << text.toStdString();
        if (!c.mCategory.isEmpty())
            EXPECT_TRUE(text.contains(c.mCategory)) << text.toStdString();
    }
    display->SetDataToken(AddTemperature()->GetDataToken());
    EXPECT_NE(display->GetMetaData("IncreasePrecision"), display->GetMetaData("Nothing"));
}

TEST_F(VNDataDigitsTest, EmbeddedTheSelectorsHideAndAMeasurementChangeIsTold)
{
    VNDataDigits* display = NewDisplay();
    int told = 0;
    QObject::connect(display, &VNDataDigits::NotifyDisplayMeasurementChanged, [&told] { ++told; });
    // A real change of measurement, but made before embedding, so the signal must stay silent.
    display->SetDataToken(AddTemperature()->GetDataToken());
    EXPECT_EQ(told, 0) << "only when embedded";
    display->SetEmbeddedMode(true);
    EXPECT_TRUE(display->IsEmbedded());
    EXPECT_FALSE(display->IsMeasurementSelectorVisible());
    EXPECT_FALSE(display->IsRunSelectorVisible());
    // AddTemperature makes another measurement, so this is a change and not a repeat of the one
    // already shown.
    display->SetDataToken(AddTemperature()->GetDataToken());
    EXPECT_EQ(told, 1);
    // Works on the same state as SetEmbeddedMode above: switching it off brings back both
    // selectors.
    display->SetEmbedded(false);
    EXPECT_TRUE(display->IsMeasurementSelectorVisible());
    EXPECT_TRUE(display->IsRunSelectorVisible());
}

// The selectors' signals are emitted by hand in place of a user's pick. A request for what is
// already shown must leave the undo index alone, and a request for something else must add one
// step.
TEST_F(VNDataDigitsTest, SelectorPicksBecomeUndoStepsOnlyWhenTheyChangeSomething)
{
    ZSensorMeasurement* first = AddTemperature();
    ZSensorMeasurement* second = AddTemperature();
    VNDataDigits* display = NewDisplay();
    ASSERT_NE(qobject_cast<VNDataSelector*>(display->GetMeasurementSelector()), nullptr);
    ASSERT_NE(qobject_cast<VNDataSelector*>(display->GetRunSelector()), nullptr);
    // Set directly and before the index is noted, so the first choice is not counted as a step.
    display->SetDataToken(first->GetDataToken());
    ZData::IDataBundle* bundle = display->GetDataBundle();
    ZUndoStack* undo = ZUndoStack::Instance();
    ZDataSelectorGraphicsItem* measurement = display->GetMeasurementSelector();
    const int before = undo->ActiveIndex();

    ZDataToken same = first->GetDataToken();
    emit measurement->UserRequestMeasurementChange(measurement, same);
    EXPECT_EQ(undo->ActiveIndex(), before) << "the shown measurement";
    ZDataToken other = second->GetDataToken();
    emit measurement->UserRequestMeasurementChange(measurement, other);
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    EXPECT_EQ(bundle->GetInputDataSource(0), second);
    undo->Undo();
    EXPECT_EQ(bundle->GetInputDataSource(0), first);

    // The undo above brought the index back to its starting value, so the checks from here on
    // compare with it again.
    emit measurement->UserRequestUnitChange(measurement, ZData::UnitType::Enum(bundle->GetInputUnit(0)));
    EXPECT_EQ(undo->ActiveIndex(), before) << "the shown unit";

    ZDataToken run = bundle->GetInputToken(0);
    emit display->GetRunSelector()->UserRequestRunChange(display->GetRunSelector(), run);
    EXPECT_EQ(undo->ActiveIndex(), before) << "the shown run";
    // The display otherwise follows the newest run. It would then switch to the run added below by
    // itself, and the request would name the run already shown and push nothing.
    display->SetRespondToNewDataSets(false);
    // Copies the shown token and changes only its data set, so the request differs from the
    // display in the run alone.
    ZDataToken otherRun = run;
    otherRun.SetDataSetID(AddRunDataSet(*first, 2)->GetID());
    emit display->GetRunSelector()->UserRequestRunChange(display->GetRunSelector(), otherRun);
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    EXPECT_EQ(bundle->GetInputToken(0).GetDataSetID(), otherRun.GetDataSetID());
    undo->Undo();
    EXPECT_EQ(bundle->GetInputToken(0).GetDataSetID(), run.GetDataSetID());
}

TEST_F(VNDataDigitsTest, AdapterRequestsAreUndoableAndQuickCalculationsDirect)
{
    VNDataDigits* display = NewDisplay();
    display->SetDataToken(AddTemperature()->GetDataToken());
    ZData::IDataBundle* bundle = display->GetDataBundle();
    ZUndoStack* undo = ZUndoStack::Instance();
    const int before = undo->ActiveIndex();
    ZAdapterSetting setting;
    // A quick calculation asked for through the selector goes onto the undo stack, while
    // ApplyQuickCalculation below acts directly.
    emit display->GetMeasurementSelector()->UserRequestAdapterChange(
        display->GetMeasurementSelector(), ZAdapterToken::MakeQuickCalc(3));
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    ASSERT_TRUE(bundle->GetInputAdapter(0, ZAdapterToken::CategoryQuickCalc, setting));
    EXPECT_EQ(setting.mParameter1.toInt(), 3);
    undo->Undo();
    EXPECT_FALSE(bundle->GetInputAdapter(0, ZAdapterToken::CategoryQuickCalc, setting))
        << "an adapter the input did not have is removed again";

    // Uses 2 where the selector request used 3, so the setting read back cannot be left over from
    // the undone step.
    display->ApplyQuickCalculation(2);
    EXPECT_EQ(undo->ActiveIndex(), before);
    ASSERT_TRUE(bundle->GetInputAdapter(0, ZAdapterToken::CategoryQuickCalc, setting));
    EXPECT_EQ(setting.mParameter1.toInt(), 2);
}

TEST_F(VNDataDigitsTest, ADroppedMeasurementIsOneUndoStepAndAVideoTokenIsRefused)
{
    ZSensorMeasurement* temperature = AddTemperature();
    VNDataDigits* display = NewDisplay();
    QGraphicsScene scene;
    scene.addItem(display);
    ZUndoStack* undo = ZUndoStack::Instance();
    const int before = undo->ActiveIndex();
    // Sends a drop through the scene and returns whether the display accepted it. Qt creates
    // events as accepted, so the flag is cleared first; otherwise a display that ignored the drop
    // would seem to have taken it.
    auto drop = [&](const ZDataToken& token) {
        QMimeData data;
        token.WriteToMimeData(data);
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
        event.setMimeData(&data);
        event.setAccepted(false);
        scene.sendEvent(display, &event);
        return event.isAccepted();
    };
    ZDataToken video = temperature->GetDataToken();
    video.SetDataSourceType(200);
    EXPECT_FALSE(drop(video));
    EXPECT_EQ(undo->ActiveIndex(), before);
    EXPECT_TRUE(drop(temperature->GetDataToken()));
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    EXPECT_EQ(display->GetDataBundle()->GetInputDataSource(0), temperature);
    undo->Undo();
    // The display had no measurement before the drop, so undo must leave the input empty again.
    EXPECT_FALSE(display->GetDataBundle()->HasInputDataSource(0));
    // The scene would delete the display when it goes out of scope, but mDisplays owns it.
    scene.removeItem(display);
}

TEST_F(VNDataDigitsTest, ThePanelListsTheAdaptersAndTheStatisticsAdapterAppliesItsChoice)
{
    VNDataDigits* display = NewDisplay();
    display->SetDataToken(AddTemperature()->GetDataToken());
    display->GetDataBundle()->SetInputUnit(0, DigitsTestCelsius);
    // The order of the entries is checked as well: number format, statistics, the display itself,
    // then the data selector.
    QList<QPair<QObject*, bool>> objects;
    display->GetPropertyObjects(objects);
    ASSERT_EQ(objects.size(), 4);
    EXPECT_TRUE(objects.at(0).first->inherits("PropertyNumberFormatterAdapter"));
    EXPECT_TRUE(objects.at(1).first->inherits("PropertyListTypeWithStateAdapter"));
    EXPECT_EQ(objects.at(2).first, display);
    EXPECT_TRUE(objects.at(3).first->inherits("PropertyDataSelectorAdapter"));
    for (const auto& entry : objects)
        EXPECT_TRUE(entry.second);

    // Writes go to the adapter and are read back from the display, so this covers the path from
    // the panel to the display. The adapter's Visible property becomes the state of the statistics
    // choice.
    QObject* statistics = objects.at(1).first;
    ZListType count = statistics->property("Statistic").value<ZListType>();
    count.SetIndex(4);
    ASSERT_TRUE(statistics->setProperty("Statistic", QVariant::fromValue(count)));
    ASSERT_TRUE(statistics->setProperty("Visible", true));
    EXPECT_TRUE(display->GetStatistics().mState);
    EXPECT_EQ(display->GetStatistics().GetIndex(), 4);
    EXPECT_TRUE(display->GetUnitsLabel()->GetText().isEmpty()) << "count has no units";
    // The count stays chosen but no longer applies, so the units come back.
    ASSERT_TRUE(statistics->setProperty("Visible", false));
    EXPECT_FALSE(display->GetUnitsLabel()->GetText().isEmpty());
}

TEST_F(VNDataDigitsTest, PageFlagsNamingAndAppearanceReachTheirParts)
{
    VelmarinAppearance appearance;
    VNDataDigits* display = NewDisplay();
    ZData::IDataBundle* bundle = display->GetDataBundle();
    // The two flags get opposite values in each round, so a setter that wrote to the wrong one
    // would be noticed.
    for (bool on : { true, false }) {
        display->SetRespondToNewDataSets(on);
        display->SetPartsFlag(!on);
        EXPECT_EQ(bundle->GetTrackNewDataSets(), on);
        EXPECT_EQ(bundle->GetAuxiliaryFlag(), !on);
    }

    display->SetMeasurementName(QStringLiteral("Probe A"), true);
    EXPECT_EQ(display->GetMeasurementSelector()->GetShowName(), ZData::NamingConventionID::CustomName);
    display->SetMeasurementName(QStringLiteral("Probe A"), false);
    EXPECT_EQ(display->GetMeasurementSelector()->GetShowName(), ZData::NamingConventionID::LongName);

    QFont large = appearance.GetDisplayFont();
    // A font unlike the expected one is set first, since an update that did nothing could
    // otherwise pass.
    display->setFont(QFont(QStringLiteral("DejaVu Sans"), 3));
    // The signal carries no font, so the display has to fetch it from the appearance and pass it
    // on to both selectors.
    emit appearance.UpdateFontAppearance();
    EXPECT_EQ(display->font().toString(), large.toString());
    EXPECT_EQ(display->GetMeasurementSelector()->font().toString(), large.toString());
    EXPECT_EQ(display->GetRunSelector()->font().toString(), large.toString());
}

TEST_F(VNDataDigitsTest, EmbeddedAnUnavailableSensorShowsTheSelectorsIcon)
{
    FakeSensorHardware::FakeMeasurement* fake = nullptr;
    VNDataDigits* display = NewDisplay();
    display->SetDataToken(AddTemperature(&fake)->GetDataToken());
    QPixmap red(20, 20);
    red.fill(Qt::red);
    // A plain red icon lets a single pixel tell whether it was drawn.
    display->GetMeasurementSelector()->SetWarningIcon(QIcon(red));
    // Calls paint directly on a white image, so only the display's own drawing lands there and not
    // that of its child items. The pixel at (160, 20) is red when the icon is drawn and white when
    // it is not.
    auto iconPixel = [display] {
        QImage image(300, 140, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        display->paint(&painter, nullptr, nullptr);
        painter.end();
        return QColor(image.pixel(160, 20));
    };
    // Changed on the fake hardware after registration, with no refresh of the display, so paint
    // has to see the current state by itself.
    fake->mFacts.mActive = false;
    EXPECT_EQ(iconPixel(), QColor(Qt::white)) << "not embedded";
    display->SetEmbedded(true);
    EXPECT_EQ(iconPixel(), QColor(Qt::red));
    fake->mFacts.mActive = true;
    EXPECT_EQ(iconPixel(), QColor(Qt::white)) << "the sensor is there";
}

namespace {
// Exists so that the test can call RefreshValue: the using-declaration makes it public here.
class RefreshedDigits : public VNDataDigits
{
public:
    using VNDataDigits::RefreshValue;
};
} // namespace

// The warning is the display's own drawing: a refresh repaints the display when the warning comes or
// goes, and not while it stays as it is.
TEST_F(VNDataDigitsTest, ARefreshRepaintsTheDisplayWhenTheWarningComesOrGoes)
{
    FakeSensorHardware::FakeMeasurement* fake = nullptr;
    RefreshedDigits display;
    display.resize(300, 140);
    display.SetDataToken(AddTemperature(&fake)->GetDataToken());
    QPixmap red(20, 20);
    red.fill(Qt::red);
    display.GetMeasurementSelector()->SetWarningIcon(QIcon(red));
    display.SetEmbedded(true);
    QGraphicsScene scene;
    scene.addItem(&display);
    // Adding the display schedules repaints of its own. They are delivered here so that the first
    // measurement does not count them.
    QCoreApplication::processEvents();
    const QRectF whole = display.sceneBoundingRect();
    // Returns whether one refresh repainted the whole display. The scene reports changes from the
    // event loop, so events are handled before the areas are read. Only an area equal to the
    // display's full bounds counts, so a smaller repaint, such as that of a label, does not. The
    // connection is cut at the end because it refers to a local list.
    const auto refreshed = [&] {
        QList<QRectF> changed;
        QObject::connect(&scene, &QGraphicsScene::changed, &scene,
            [&changed](const QList<QRectF>& areas) { changed += areas; });
        display.RefreshValue();
        QCoreApplication::processEvents();
        QObject::disconnect(&scene, &QGraphicsScene::changed, &scene, nullptr);
        return std::any_of(
            changed.begin(), changed.end(), [&whole](const QRectF& area) { return area == whole; });
    };
    EXPECT_FALSE(refreshed()) << "no warning before, none now";
    fake->mFacts.mActive = false;
    EXPECT_TRUE(refreshed()) << "the warning comes";
    EXPECT_FALSE(refreshed()) << "it stays";
    fake->mFacts.mActive = true;
    EXPECT_TRUE(refreshed()) << "the warning goes";
    // The display lives on the stack and the scene would delete it, so it must be taken out first.
    scene.removeItem(&display);
}
