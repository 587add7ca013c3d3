/*
 * Builds a spectral analyzer display on a page and checks its defaults, commands, undo steps,
 * saving and loading, data binding and painted axis labels. The display holds the settings and
 * passes them to its FFT panes, including panes inserted later, so many tests set a property on
 * the display and read the result from a pane. Manual mode needs care, because the pane's flag and
 * the saved text are both the inverse of the display's property. Saved elements are loaded back
 * into the same display or into a second one to show that the state survives.
 */
#include "tests/CrossPlatform/scope/BinnedDisplayOnPage.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/scope/VNSpectralAnalyzer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "framework/constants/DisplayConstants.h"
#include "tests/support/LogCapture.h"
#include "tests/support/graphtools/RecordingGraphTool.h"
#include "tests/support/plot/PaintedAxisLabels.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QKeyEvent>

namespace {

class SpectralAnalyzerTest : public BinnedDisplayOnPage<VNSpectralAnalyzer>
{
protected:
    void SetUp() override { MakeDisplay(DisplayClassNames::SpectralAnalyzerClass); }
    // Returns null when the index is out of range as well as when the pane is of another type,
    // because value() yields a null pointer there and dynamic_cast passes it on.
    VNPlotAreaFFT* Pane(int index = 0) const
    {
        return dynamic_cast<VNPlotAreaFFT*>(mDisplay->GetPlotAreas().value(index));
    }
    // Reads the metadata the display reports for a property at this moment, so the answer follows
    // changes of mode.
    QString Attribute(const char* property, const char* attribute)
    {
        const QString name = QString::fromLatin1(property);
        return ZMetaDataAttributes::Read(name, mDisplay->GetMetaData(name))
            .Value(QString::fromLatin1(attribute));
    }
    // Save appends its element to the parent it is given, so a parent is made first and the child
    // is then looked up by name. The document belongs to the caller, who keeps it alive while
    // using the returned element.
    QDomElement Saved(QDomDocument& document)
    {
        QDomElement parent = document.createElement(QStringLiteral("Item"));
        document.appendChild(parent);
        mDisplay->Save(parent);
        return parent.firstChildElement(QStringLiteral("VNSpectralAnalyzer"));
    }
    // Builds a hand-written element to load, for keys that are absent or hold values a normal save
    // would not produce.
    static QDomElement Element(QDomDocument& document, const QList<QPair<QString, QString>>& attributes)
    {
        QDomElement element = document.createElement(QStringLiteral("VNSpectralAnalyzer"));
        for (const auto& [name, value] : attributes)
            element.setAttribute(name, value);
        document.appendChild(element);
        return element;
    }
};

} // namespace

TEST_F(SpectralAnalyzerTest, ANewDisplayHasOneFFTPaneOverAFrequencyAxisAndItsDefaults)
{
    ASSERT_EQ(mDisplay->GetPlotAreas().size(), 1);
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(mDisplay->objectName(), "VNSpectralAnalyzer");
    ZLinearAxis* frequency = Pane()->GetIndependentAxis();
    ASSERT_NE(frequency, nullptr);
    EXPECT_DOUBLE_EQ(frequency->GetMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(frequency->GetMaximum(), 100000.0);
    ZLinearAxis* magnitude = Pane()->GetAxis(ZPlotArea::LeftAxis, 0);
    ASSERT_NE(magnitude, nullptr);
    EXPECT_DOUBLE_EQ(magnitude->GetMinimum(), -0.2);
    EXPECT_DOUBLE_EQ(magnitude->GetMaximum(), 1.2);
    EXPECT_TRUE(mDisplay->property("PropManualMode").toBool());
    EXPECT_FALSE(mDisplay->property("PropNormalizeData").toBool());
    EXPECT_EQ(mDisplay->property("PropMaxPossibleNumberOfSamples").toInt(), 2048);
    EXPECT_TRUE(mDisplay->property("PropFillBins").toBool());
    EXPECT_EQ(mDisplay->GetInactiveBinColorStyle().GetIndex(), 1);
    // Both bin commands are disabled here because the property PropManualMode starts as true.
    EXPECT_EQ(Attribute("PropManModeIncreaseBins", "enabled"), "false");
    EXPECT_EQ(Attribute("PropManModeDecreaseBins", "enabled"), "false");
    EXPECT_EQ(Pane()->GetLargestSampleSize(), 2048u);
}

// A written value gives a direction rather than a new count: the count doubles or halves once per
// write. From 2048, writing 8000 gives 4096, and a second write of 8000 gives 8192.
TEST_F(SpectralAnalyzerTest, EachWriteOfTheLargestSampleCountStepsOnceTowardsIt)
{
    struct Case
    {
        int current;
        int written;
        int result;
    };
    // The count stays between 16 and 8192. Writing 10000 at 8192 or 3 at 16 changes nothing, and
    // at 32 a write of 17 halves the count to 16 while a write of 16 leaves it at 32.
    const Case cases[] = { { 2048, 8000, 4096 }, { 4096, 8000, 8192 }, { 8192, 10000, 8192 },
        { 2048, 100, 1024 }, { 32, 16, 32 }, { 32, 17, 16 }, { 2048, 4096, 4096 }, { 16, 3, 16 } };
    QStringList announced;
    QObject::connect(mDisplay, &VNSpectralAnalyzer::UpdateProperty,
        [&](QObject*, const char* name, bool) { announced << QString::fromLatin1(name); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " <- " << c.written);
        // Walk to the starting value one step at a time.
        for (int guard = 0; mDisplay->GetMaxPossibleNumberOfSamples() != c.current && guard < 20; ++guard)
            mDisplay->SetMaxPossibleNumberOfSamples(
                mDisplay->GetMaxPossibleNumberOfSamples() < c.current ? 8191 : 17);
        ASSERT_EQ(mDisplay->GetMaxPossibleNumberOfSamples(), c.current);
        // The walk has announced its own steps, which must not be counted with the write under
        // test.
        announced.clear();
        mDisplay->setProperty("PropMaxPossibleNumberOfSamples", c.written);
        EXPECT_EQ(mDisplay->GetMaxPossibleNumberOfSamples(), c.result);
        EXPECT_EQ(Pane()->GetLargestSampleSize(), unsigned(c.result));
        // One announcement is expected for each write, including those that leave the count as it
        // was.
        EXPECT_EQ(announced, QStringList({ "PropMaxPossibleNumberOfSamples" }));
    }
}

TEST_F(SpectralAnalyzerTest, ManualModeIsSavedAsTheInverseAndReloads)
{
    for (bool manual : { false, true }) {
        SCOPED_TRACE(manual);
        mDisplay->setProperty("PropManualMode", manual);
        EXPECT_EQ(Pane()->IsManualMode(), !manual);
        EXPECT_EQ(Attribute("PropManModeIncreaseBins", "enabled"), manual ? "false" : "true");
        QDomDocument document;
        QDomElement saved = Saved(document);
        EXPECT_EQ(saved.attribute(QStringLiteral("SpectralAnalyzerManualMode")), manual ? "FALSE" : "TRUE");
        // The property is flipped before loading, so the checks below pass only if Load really
        // restores the saved state.
        mDisplay->setProperty("PropManualMode", !manual);
        mDisplay->Load(saved);
        EXPECT_EQ(mDisplay->property("PropManualMode").toBool(), manual);
        EXPECT_EQ(Pane()->IsManualMode(), !manual);
    }
    // "TRUE" in a file stands for manual mode off.
    QDomDocument document;
    // The loop ends with the property at true, so loading "TRUE" has to change it to false.
    QDomElement element = Element(document, { { QStringLiteral("SpectralAnalyzerManualMode"), "TRUE" } });
    mDisplay->Load(element);
    EXPECT_FALSE(mDisplay->property("PropManualMode").toBool());
}

TEST_F(SpectralAnalyzerTest, AFileWithoutTheOptionalKeysAndWithBadSampleCountsLoadsBounded)
{
    QDomDocument document;
    QDomElement empty = Element(document, {});
    // Set to true so that the reset is visible: a file without the key loads as false, although a
    // new display starts with true.
    mDisplay->SetFillBins(true);
    mDisplay->Load(empty);
    EXPECT_FALSE(mDisplay->GetFillBins());
    EXPECT_EQ(mDisplay->GetInactiveBinColorStyle().GetIndex(), 1);
    EXPECT_EQ(mDisplay->GetMaxPossibleNumberOfSamples(), 2048);

    struct Case
    {
        const char* text;
        int loaded;
    };
    // Loading limits the count to 16 through 8192 and rounds down to a power of two, so 3000
    // becomes 2048. Unlike a property write it gets there at once: the first two cases go from
    // 8192 straight to 16.
    const Case cases[]
        = { { "1073741824", 8192 }, { "3", 16 }, { "3000", 2048 }, { "-5", 16 }, { "4096", 4096 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDomDocument file;
        QDomElement element = Element(file, { { QStringLiteral("MaxPossibleNumSamples"), c.text } });
        // A new capture for each case starts the count from zero.
        LogCapture log;
        mDisplay->Load(element);
        EXPECT_EQ(mDisplay->GetMaxPossibleNumberOfSamples(), c.loaded);
        // A corrected count is logged once; 4096 is the one value here that can be taken as it
        // stands.
        EXPECT_EQ(log.Count(QStringLiteral("largest sample count")), c.loaded == 4096 ? 0 : 1);
    }
}

TEST_F(SpectralAnalyzerTest, ThreeSavedPanesReopenAsThreeWithoutTouchingTheUndoStack)
{
    mDisplay->OnInsertPlotArea();
    mDisplay->OnInsertPlotArea();
    ASSERT_EQ(mDisplay->GetPlotAreas().size(), 3);
    // Normalization and the color style are moved away from their defaults, because a new display
    // would otherwise show the expected values without having loaded anything.
    mDisplay->SetNormalizeData(true);
    mDisplay->SetInactiveBinColorStyle(ZListType(0, mDisplay->GetInactiveBinColorStyle().GetNames()));
    QDomDocument document;
    QDomElement saved = Saved(document);
    EXPECT_EQ(saved.elementsByTagName(QStringLiteral("SpectralAnalyzerPlotAreaFFT")).size(), 3);

    StandardWorkbookItem other;
    mScene.addItem(&other);
    other.resize(600, 400);
    ASSERT_TRUE(other.CreateContent(DisplayClassNames::SpectralAnalyzerClass));
    auto* reopened = qobject_cast<VNSpectralAnalyzer*>(other.GetContentWidget());
    ASSERT_NE(reopened, nullptr);
    // Taken after the two insertions, which are undo steps themselves, so that only entries added
    // by Load would make a difference.
    const int entries = Stack()->count();
    reopened->Load(saved);
    EXPECT_EQ(Stack()->count(), entries);
    EXPECT_EQ(reopened->GetPlotAreas().size(), 3);
    EXPECT_TRUE(reopened->GetNormalizeData());
    // True is also the default, but a missing key would load as false, so this shows that the
    // value was saved.
    EXPECT_TRUE(reopened->GetFillBins());
    EXPECT_EQ(reopened->GetInactiveBinColorStyle().GetIndex(), 0);
    // The scene took ownership in addItem; removing the item hands it back, so that it ends with
    // this function.
    mScene.removeItem(&other);
}

TEST_F(SpectralAnalyzerTest, MoveModeDisablesEveryCommandButItself)
{
    // With the property at true, the two bin commands would stay disabled after move mode ends and
    // the last loop would fail.
    mDisplay->setProperty("PropManualMode", false);
    const char* commands[] = { "AvailableDataSets", "PropCreateSmartTool", "PropAutoScale",
        "PropDeleteActiveElement", "PropAddNewPlotArea", "PropCommandCreateAnnotaiton", "PropAddNewTrace",
        "PropManualMode", "PropNormalizeData", "PropManModeIncreaseBins", "PropManModeDecreaseBins" };
    mDisplay->setProperty("PropActivateMoveMode", true);
    for (const char* command : commands)
        EXPECT_EQ(Attribute(command, "enabled"), "false") << command;
    EXPECT_EQ(Attribute("PropActivateMoveMode", "enabled"), "true");
    mDisplay->setProperty("PropActivateMoveMode", false);
    for (const char* command : commands)
        EXPECT_EQ(Attribute(command, "enabled"), "true") << command;
}

TEST_F(SpectralAnalyzerTest, PanesAreInsertedAndRemovedAsUndoStepsWhileOneStays)
{
    // The last remaining pane cannot be removed, and the refused attempt leaves no undo entry. The
    // count of 2 at the end is therefore one insertion and one removal.
    mDisplay->RemovePlotArea(Pane());
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_EQ(mDisplay->GetPlotAreas().size(), 1);
    mDisplay->OnInsertPlotArea();
    EXPECT_EQ(mDisplay->GetPlotAreas().size(), 2);
    EXPECT_TRUE(mDisplay->HasSeveralPlotAreasFlag());
    mDisplay->RemovePlotArea(Pane(1));
    EXPECT_EQ(mDisplay->GetPlotAreas().size(), 1);
    EXPECT_FALSE(mDisplay->HasSeveralPlotAreasFlag());
    EXPECT_EQ(Stack()->count(), 2);
}

// The settings are changed before the insertion, so the new pane must take them from the display
// rather than start with defaults. Manual mode false on the display again reads as true on the
// pane.
TEST_F(SpectralAnalyzerTest, AnInsertedPaneTakesTheDisplaysFFTSettings)
{
    mDisplay->setProperty("PropManualMode", false);
    mDisplay->setProperty("PropNormalizeData", true);
    // 4096 is one doubling away from the default 2048, so a single write reaches it.
    mDisplay->SetMaxPossibleNumberOfSamples(4096);
    mDisplay->OnInsertPlotArea();
    ASSERT_NE(Pane(1), nullptr);
    EXPECT_TRUE(Pane(1)->IsManualMode());
    EXPECT_TRUE(Pane(1)->GetNormalization());
    EXPECT_EQ(Pane(1)->GetLargestSampleSize(), 4096u);
}

TEST_F(SpectralAnalyzerTest, UpAndDownAreTakenAndLeftAndRightAreNot)
{
    // An item gets the focus only in an active scene, so the activation is sent by hand before
    // setFocus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);
    mDisplay->setFocus();
    ASSERT_EQ(mScene.focusItem(), mDisplay);
    for (int key : { int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Left), int(Qt::Key_Right) }) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        // Key events start out accepted. Ignoring this one first keeps a key that reaches no item
        // from passing as taken.
        event.ignore();
        QCoreApplication::sendEvent(&mScene, &event);
        EXPECT_EQ(event.isAccepted(), key == Qt::Key_Up || key == Qt::Key_Down) << key;
    }
}

// The pane's source bundle pairs two inputs: number 0 is the token of the independent axis's own
// bundle and number 1 is the measurement.
TEST_F(SpectralAnalyzerTest, EachNewMeasurementGivesTheActivePaneATimeSeriesBundleOfIt)
{
    TestDataMeasurement* first = AddMeasurement({ 1.0, 2.0, 3.0 });
    TestDataMeasurement* second = AddMeasurement({ 4.0, 5.0, 6.0 });
    QStringList reinitialised;
    QObject::connect(mDisplay, &VNSpectralAnalyzer::ReinitializePropertyUI,
        [&](QObject*, const char* name, bool) { reinitialised << QString::fromLatin1(name); });

    mDisplay->RenderSetInputAdded(Pane(), nullptr, first->GetDataToken());
    ZData::IDataBundle* bundle = Pane()->GetSourceBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetInputToken(1).GetEUID(), first->GetEUID());
    EXPECT_EQ(bundle->GetInputToken(0).GetEUID(),
        Pane()->GetIndependentAxis()->GetBundle()->GetInputToken(0).GetEUID());
    EXPECT_EQ(reinitialised, QStringList({ "AvailableDataSets" }));

    // The next one takes the place of the first, which the repository lets go.
    const QUuid firstId = bundle->GetEUID();
    mDisplay->RenderSetInputAdded(Pane(), nullptr, second->GetDataToken());
    ASSERT_NE(Pane()->GetSourceBundle(), nullptr);
    EXPECT_EQ(Pane()->GetSourceBundle()->GetInputToken(1).GetEUID(), second->GetEUID());
    EXPECT_EQ(ZDataRepository::Instance()->FindBundle(firstId), nullptr);
}

TEST_F(SpectralAnalyzerTest, TheNearestPointReachesTheGraphToolsWithTheActivePane)
{
    auto* tool = new RecordingGraphTool(mDisplay, Pane());
    mDisplay->AddTool(tool);
    ZData::ZFindNearestPointEventArgs point;
    point.mFound = true;
    mDisplay->NearestPointFound(nullptr, point, 4);
    EXPECT_EQ(tool->mLog, QStringList({ "nearest point" }));
    // The tool is taken out of the display before it is deleted, so the display does not keep a
    // pointer to a destroyed object.
    mDisplay->RemoveTool(tool);
    delete tool;
}

// Callers that use the slot by name depend on its exact signature, which the compiler does not
// check.
TEST_F(SpectralAnalyzerTest, TheSaveSlotIsReachedByItsName)
{
    const QMetaObject* meta = mDisplay->metaObject();
    EXPECT_GE(meta->indexOfSlot("Save(QDomElement&)"), 0);
    // Slots are numbered in the order of their declaration, so Save has to be declared before
    // Open. A missing Open would fail here too, as its index would be -1.
    EXPECT_LT(meta->indexOfSlot("Save(QDomElement&)"), meta->indexOfSlot("Open(QDomElement&)"));
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Item"));
    document.appendChild(parent);
    // The call runs directly because the display lives in the calling thread, so the element is
    // filled when invokeMethod returns.
    ASSERT_TRUE(QMetaObject::invokeMethod(mDisplay, "Save", Q_ARG(QDomElement&, parent)));
    EXPECT_FALSE(parent.firstChildElement(QStringLiteral("VNSpectralAnalyzer")).isNull());
}

// A page of four displays in a small window leaves each display a cell about 125 pixels wide, where the
// frequency axis once carried fifty labels over one another.
TEST_F(SpectralAnalyzerTest, SmallDisplaysDrawAxisLabelsThatKeepClear)
{
    ZLinearAxis* frequency = Pane()->GetIndependentAxis();
    ZLinearAxis* magnitude = Pane()->GetAxis(ZPlotArea::LeftAxis, 0);
    for (const QSizeF size :
        { QSizeF(125, 150), QSizeF(160, 120), QSizeF(200, 150), QSizeF(250, 200), QSizeF(400, 300) }) {
        for (double highest : { 100000.0, 11025.0, 2000.0 }) {
            SCOPED_TRACE(
                testing::Message() << size.width() << "x" << size.height() << ", up to " << highest << " Hz");
            mItem->resize(size);
            // Resizing can leave layout work in the event queue, and handling it can post more, so
            // a few rounds are run before the labels are painted.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            frequency->SetRange(0, highest);
            // The axis must keep the exact maximum, for instance 11025, and not round it up to a
            // tick, or the labels would be checked for another range.
            ASSERT_EQ(frequency->GetMaximum(), highest);
            const PaintedAxisLabels frequencies = PaintedAxisLabels::Of(*frequency);
            EXPECT_EQ(frequencies.FirstCollision(true), std::string()) << frequencies.Joined();
            // Without any labels there could be no collision, so the check above would pass on an
            // empty axis.
            EXPECT_FALSE(frequencies.mTexts.isEmpty());
            // Displays narrower than 400 are held to three major divisions; at 400 only the
            // collision check applies.
            if (size.width() < 400)
                EXPECT_LE(frequency->GetScaleValues().GetNumberOfMajorDivisions(), 3);
            const PaintedAxisLabels magnitudes = PaintedAxisLabels::Of(*magnitude);
            EXPECT_EQ(magnitudes.FirstCollision(false), std::string()) << magnitudes.Joined();
        }
    }
}

// Pins the exact label texts at larger sizes, so that thinning out labels for small displays does
// not change these.
TEST_F(SpectralAnalyzerTest, DisplaysOfUsualSizesDrawTheAxisLabelsTheyAlwaysDrew)
{
    struct Case
    {
        QSizeF mSize;
        double mHighest;
        QStringList mFrequencies;
        QStringList mMagnitudes;
    };
    const QStringList hundredKilohertz = { "0", "20000", "40000", "60000", "80000", "100000" };
    // Expected for a maximum of 11025: the ticks are 2000 apart, and the next one after 10000
    // would lie beyond the end of the axis.
    const QStringList tenKilohertz = { "0", "2000", "4000", "6000", "8000", "10000" };
    const QStringList magnitudes = { "-0.2", "0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2" };
    const Case cases[] = {
        { { 600, 400 }, 100000, hundredKilohertz, magnitudes },
        { { 600, 400 }, 11025, tenKilohertz, magnitudes },
        { { 800, 600 }, 100000, hundredKilohertz, magnitudes },
        { { 1000, 700 }, 100000, hundredKilohertz, magnitudes },
        { { 1000, 700 }, 11025, tenKilohertz, magnitudes },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.mSize.width() << "x" << c.mSize.height() << ", up to " << c.mHighest);
        // Each case gets a new item and display, so no range or layout carries over from the case
        // before.
        StandardWorkbookItem item;
        mScene.addItem(&item);
        item.resize(c.mSize);
        ASSERT_TRUE(item.CreateContent(DisplayClassNames::SpectralAnalyzerClass));
        auto* display = qobject_cast<VNSpectralAnalyzer*>(item.GetContentWidget());
        ASSERT_NE(display, nullptr);
        auto* pane = dynamic_cast<VNPlotAreaFFT*>(display->GetPlotAreas().value(0));
        ASSERT_NE(pane, nullptr);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        pane->GetIndependentAxis()->SetRange(0, c.mHighest);
        EXPECT_EQ(PaintedAxisLabels::Of(*pane->GetIndependentAxis()).Joined(),
            c.mFrequencies.join(' ').toStdString());
        EXPECT_EQ(PaintedAxisLabels::Of(*pane->GetAxis(ZPlotArea::LeftAxis, 0)).Joined(),
            c.mMagnitudes.join(' ').toStdString());
    }
}
