/*
 * Builds plot panes with differing constructor arguments and checks what they set up: render sets,
 * axes, property adapters and defaults read from the stored settings. The panes report to a
 * recording owner that also keeps two display options. Settings outlive the objects that read
 * them, so the fixture clears them around each test. Properties are set by name and followed into
 * the data area and the owner, and menu metadata is read back as XML. Tests that need the
 * repository or a fresh undo stack create that shared instance first and destroy it at the end.
 */
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A display that keeps the auto-scale-from-zero option.
class GraphOwner : public RecordingPlotAreaOwner
{
public:
    bool GetAutoScaleFromZero() const override { return mFromZero; }
    void SetAutoScaleFromZero(bool on) override { mFromZero = on; }
    bool GetLegendSettingFlag() const override { return mLegendSet; }
    bool mFromZero = false;
    // True stands for a display that has already chosen the legend's visibility, which keeps the
    // first show from applying the stored setting.
    bool mLegendSet = false;
};

class VNPlotAreaTest : public ::testing::Test
{
protected:
    // Panes take their defaults from the settings as they are built, so a value left by an earlier
    // test would change the results here.
    VNPlotAreaTest() { ZSettings().clear(); }
    ~VNPlotAreaTest() override { ZSettings().clear(); }

    GraphOwner mOwner;
};

// The value of one child element of the metadata text; "-" when the element is missing.
QString MetaValue(const QString& xml, const QString& element)
{
    QDomDocument document;
    // Text that does not parse, an empty one included, gives the same "-" as a missing element.
    if (!document.setContent(xml))
        return QStringLiteral("-");
    // Only direct children of the root are searched, and the first match wins. An element that is
    // present but empty gives an empty string, which stays distinct from "-".
    const QDomElement found = document.documentElement().firstChildElement(element);
    return found.isNull() ? QStringLiteral("-") : found.text();
}

TEST_F(VNPlotAreaTest, GetRenderSetIsNullOutsideTheList)
{
    // With false as the last argument the pane starts without a render set, so even index 0 is
    // outside the list.
    VNPlotArea empty(nullptr, &mOwner, nullptr, false);
    EXPECT_EQ(empty.GetRenderSet(0), nullptr);
    EXPECT_EQ(empty.GetRenderSet(-1), nullptr);

    VNPlotArea pane(nullptr, &mOwner, nullptr, true);
    // This has to stop the test on failure, because first() on an empty list is not allowed.
    ASSERT_EQ(pane.GetRenderSets().size(), 1);
    EXPECT_EQ(pane.GetRenderSet(0), pane.GetRenderSets().first());
    EXPECT_EQ(pane.GetRenderSet(-1), nullptr);
    EXPECT_EQ(pane.GetRenderSet(1), nullptr);
    EXPECT_EQ(pane.GetLeftAxes().size(), 1);
    EXPECT_NE(pane.GetIndependentAxis(), nullptr);

    // The constructor without the last flag gives a pane with neither an independent axis nor a
    // render set.
    VNPlotArea histogram(nullptr, &mOwner, nullptr);
    EXPECT_EQ(histogram.GetIndependentAxis(), nullptr);
    EXPECT_EQ(histogram.GetRenderSet(0), nullptr);
}

TEST_F(VNPlotAreaTest, KeepsOneAdapterPerRenderer)
{
    VNPlotArea pane(nullptr, &mOwner, nullptr, true);
    ZDataRenderBasicProperties firstRun;
    ZDataRenderBasicProperties secondRun;
    ZDataRenderBasicProperties replacement;
    const QUuid firstId = QUuid::createUuid();
    const QUuid secondId = QUuid::createUuid();

    PropertyDataRendererAdapter* first = pane.GetRendererAdapter(firstId, &firstRun);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMode(), PropertyDataRendererAdapter::ModeRenderer);
    EXPECT_EQ(first->GetRenderProperties(), &firstRun);
    // A known identifier keeps its adapter and its target.
    EXPECT_EQ(pane.GetRendererAdapter(firstId, &secondRun), first);
    EXPECT_EQ(first->GetRenderProperties(), &firstRun);

    PropertyDataRendererAdapter* second = pane.GetRendererAdapter(secondId, &secondRun);
    EXPECT_NE(second, first);
    // Setting the properties of a known identifier retargets the existing adapter instead of
    // making a new one, so pointers to the adapter stay valid. The other run's adapter keeps its
    // target.
    EXPECT_EQ(pane.SetRendererAdapterProperties(firstId, &replacement), first);
    EXPECT_EQ(first->GetRenderProperties(), &replacement);
    EXPECT_EQ(second->GetRenderProperties(), &secondRun);

    // An identifier not seen before gets a new adapter here, just as it does from
    // GetRendererAdapter.
    PropertyDataRendererAdapter* third = pane.SetRendererAdapterProperties(QUuid::createUuid(), &firstRun);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first);
    EXPECT_EQ(third->GetRenderProperties(), &firstRun);
    // With an unknown identifier and no properties there is nothing to adapt, so the result is
    // null and not an adapter without a target.
    EXPECT_EQ(pane.GetRendererAdapter(QUuid::createUuid(), nullptr), nullptr);

    // The pane's defaults: shown, not edited.
    ASSERT_NE(pane.GetPaneAdapter(), nullptr);
    // The pane is itself a set of basic properties. The cast picks that base part of it, whose
    // address may differ from the pane's own.
    EXPECT_EQ(pane.GetPaneAdapter()->GetRenderProperties(), static_cast<ZDataRenderBasicProperties*>(&pane));
    EXPECT_FALSE(pane.GetPaneAdapter()->IsEnabled());
}

TEST_F(VNPlotAreaTest, GraphDefaultsTakeDefaultsOrClampsForBadValues)
{
    using Read = std::function<QVariant(const VNPlotArea&)>;
    struct Case
    {
        const char* key;
        // An invalid variant means that the key is left out of the settings.
        QVariant stored;
        Read read;
        QVariant expected;
    };
    const Read masterOpacity = [](const VNPlotArea& p) { return QVariant(p.mMasterOpacity); };
    // The cast to int makes the variant hold the same type as the plain numbers in the table.
    const Read lineStyle = [](const VNPlotArea& p) { return QVariant(int(p.mConnectingLineStyle)); };
    const Read pointStyle = [](const VNPlotArea& p) { return QVariant(int(p.mDataPointAppearance)); };
    const Read symbols = [](const VNPlotArea& p) { return QVariant(p.mShowDataSymbol); };
    const Read useOpacity = [](const VNPlotArea& p) { return QVariant(p.mApplyMasterOpacity); };
    const Read major = [](const VNPlotArea& p) { return QVariant(p.GetDataArea()->ShowMajorDivisions()); };
    const Read minor = [](const VNPlotArea& p) { return QVariant(p.GetDataArea()->ShowMinorDivisions()); };
    const Read majorColour = [](const VNPlotArea& p) { return QVariant(p.GetMajorGridLineColor()); };
    const Read minorColour = [](const VNPlotArea& p) { return QVariant(p.GetMinorGridLineColor()); };
    const Read originColour = [](const VNPlotArea& p) { return QVariant(p.GetOriginColor()); };
    const Read border = [](const VNPlotArea& p) { return QVariant(p.GetDataArea()->ShowBorder()); };
    const Read legend = [](const VNPlotArea& p) { return QVariant(p.GetWantsLegend()); };
    // The default major grid colour is light grey with its alpha lowered to 166, so comparing with
    // the plain Qt colour would fail.
    QColor lightGrey(Qt::lightGray);
    lightGrey.setAlpha(166);
    const QVariant none;

    // Numbers outside the range are clamped, so an opacity of 0 or -40 becomes 1 and 1000000
    // becomes 255, while text that is no number gives the default of 25. Colours are stored as the
    // decimal text of an ARGB value: 0x80ff0000 reads as red with alpha 128. A colour of -1, or
    // one too large for 32 bits, falls back to the default.
    const Case cases[] = {
        { "MasterOpacity", none, masterOpacity, 25.0 },
        { "MasterOpacity", 0, masterOpacity, 1.0 },
        { "MasterOpacity", -40, masterOpacity, 1.0 },
        { "MasterOpacity", 40, masterOpacity, 40.0 },
        { "MasterOpacity", 1000000, masterOpacity, 255.0 },
        { "MasterOpacity", "nan", masterOpacity, 25.0 },
        { "MasterOpacity", "many", masterOpacity, 25.0 },
        { "LineStyle", -3, lineStyle, 0 },
        { "LineStyle", 2, lineStyle, 2 },
        { "LineStyle", "dotted", lineStyle, 0 },
        { "DataPointStyle", -1, pointStyle, 0 },
        { "DataPointStyle", 3, pointStyle, 3 },
        { "ShowDataSymbols", none, symbols, false },
        { "ShowDataSymbols", true, symbols, true },
        { "ShowDataSymbols", "perhaps", symbols, false },
        { "UseMasterOpacity", 1e300, useOpacity, false },
        { "ShowMajorGridLines", false, major, false },
        { "ShowMajorGridLines", "nan", major, true },
        { "ShowMinorGridLines", false, minor, false },
        { "MajorGridLineColor", none, majorColour, lightGrey },
        { "MajorGridLineColor", QString::number(0xff0000ffu), majorColour, QColor(Qt::blue) },
        { "MajorGridLineColor", -1, majorColour, lightGrey },
        { "MinorGridLineColor", "grey", minorColour, QColor(240, 240, 240, 166) },
        { "OriginColor", "99999999999999", originColour, QColor(0, 0, 0, 166) },
        { "OriginColor", QString::number(0x80ff0000u), originColour, QColor(255, 0, 0, 128) },
        { "DrawBorder", none, border, false },
        { "DrawBorder", true, border, true },
        { "ShowLegend", none, legend, true },
        { "ShowLegend", false, legend, false },
        { "ShowLegend", -7, legend, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
        // Rows share the settings, so the previous row's key must go before this one is stored.
        ZSettings().clear();
        if (c.stored.isValid())
            ZSettings().setValue(QString::fromLatin1(c.key), c.stored);
        // The pane is built after the value is stored, since the constructor is what reads it. A
        // new pane for each row keeps rows independent.
        const VNPlotArea pane(nullptr, &mOwner, nullptr, false);
        EXPECT_EQ(c.read(pane), c.expected) << c.read(pane).toString().toStdString();
    }
}

TEST_F(VNPlotAreaTest, PanePropertiesReachTheDataAreaAndTheOwner)
{
    VNPlotArea pane(nullptr, &mOwner, nullptr, false);
    struct Case
    {
        const char* property;
        QVariant value;
    };
    const Case cases[] = {
        { "ShowMajorGridLines", false },
        { "ShowMinorGridLines", false },
        { "MajorGridLineColor", QColor(1, 2, 3) },
        { "MinorGridLineColor", QColor(4, 5, 6) },
        { "OriginColor", QColor(7, 8, 9) },
        { "Opacity", QVariant::fromValue(ZIntRangeButtonType(0, 255, 77)) },
        { "LockScales", true },
        { "LockOrigin", true },
        { "AutoScaleFromZero", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // QObject::setProperty returns false for a name the class does not declare, yet it still
        // stores the value as a dynamic property. Without this check a misspelt name would read
        // back correctly below and pass.
        ASSERT_TRUE(pane.setProperty(c.property, c.value));
        EXPECT_EQ(pane.property(c.property), c.value);
    }
    // Reading back through the pane could succeed on a stored copy, so these lines ask the data
    // area and the owner directly.
    EXPECT_FALSE(pane.GetDataArea()->ShowMajorDivisions());
    EXPECT_EQ(pane.GetDataArea()->OriginColor(), QColor(7, 8, 9));
    EXPECT_EQ(pane.GetDataArea()->Opacity(), 77);
    EXPECT_TRUE(mOwner.mFromZero);
    // Both locks are on at this point and the scale lock takes precedence, giving mode 1. Clearing
    // it uncovers the origin lock, which gives mode 2.
    EXPECT_EQ(pane.GetAxisSynchronizationMode(), 1);
    pane.setProperty("LockScales", false);
    EXPECT_EQ(pane.GetAxisSynchronizationMode(), 2) << "the origin lock stays";

    // The third argument is the value and the first two are its limits: 900 is held to 255 and -4
    // to 0.
    pane.setProperty("Opacity", QVariant::fromValue(ZIntRangeButtonType(0, 255, 900)));
    EXPECT_EQ(pane.GetOpacity(), ZIntRangeButtonType(0, 255, 255));
    pane.setProperty("Opacity", QVariant::fromValue(ZIntRangeButtonType(0, 255, -4)));
    EXPECT_EQ(pane.GetOpacity().mValue, 0);

    // Without a run under the mouse the run properties read false and push nothing.
    ZUndoStack::DestroyInstance();
    // Starting from a fresh stack means that CanUndo can only be true because of the two calls
    // below.
    ZUndoStack::Initialize(true);
    pane.setProperty("ShowDataPoints", true);
    pane.setProperty("ShowConnectingLines", true);
    EXPECT_FALSE(pane.property("ShowDataPoints").toBool());
    EXPECT_FALSE(ZUndoStack::Instance()->CanUndo());
    // The stack is shared by the whole process, so it is taken down again before other tests run.
    ZUndoStack::DestroyInstance();

    for (const char* command : { "PlotAreaProperties", "RunProperties" })
        EXPECT_EQ(pane.property(command).userType(), qMetaTypeId<ZCommand>()) << command;
}

TEST_F(VNPlotAreaTest, AxisLocksAreOfferedOnlyWithSeveralDependentAxes)
{
    VNPlotArea pane(nullptr, &mOwner, nullptr, true);
    for (const char* name : { "LockOrigin", "LockScales" })
        EXPECT_EQ(MetaValue(pane.GetMetaData(QString::fromLatin1(name)), "visible"), "false") << name;

    // The pane already has one left axis, so this right axis is the second dependent one and the
    // locks become available.
    pane.InsertAxis(pane.CreateLinearAxis(false), ZPlotArea::RightAxis, 0);
    const QString lockOrigin = pane.GetMetaData(QStringLiteral("LockOrigin"));
    EXPECT_EQ(MetaValue(lockOrigin, "visible"), "true");
    EXPECT_EQ(MetaValue(lockOrigin, "menuSeparatorBefore"), "true");
    EXPECT_EQ(MetaValue(lockOrigin, "facing"), "5");
    EXPECT_EQ(MetaValue(pane.GetMetaData(QStringLiteral("LockScales")), "visible"), "true");

    // Outside run-property mode the run entries hide and the pane entries show.
    EXPECT_EQ(MetaValue(pane.GetMetaData(QStringLiteral("RunProperties")), "visible"), "false");
    const QString paneEntry = pane.GetMetaData(QStringLiteral("PlotAreaProperties"));
    EXPECT_EQ(MetaValue(paneEntry, "visible"), "true");
    EXPECT_EQ(MetaValue(paneEntry, "icon"), "general_Options.ico");
    EXPECT_EQ(MetaValue(pane.GetMetaData(QStringLiteral("ShowLegend")), "checkable"), "true");
    // The "-" shows that no visible element is given at all, which differs from an entry that is
    // marked "false".
    EXPECT_EQ(MetaValue(pane.GetMetaData(QStringLiteral("Opacity")), "visible"), "-");
    EXPECT_TRUE(pane.GetMetaData(QStringLiteral("NoSuchProperty")).isEmpty());
}

TEST_F(VNPlotAreaTest, AnIndependentSourceProviderLendsItsBundleAndNamesTheMeasurement)
{
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* measurement = new TestDataMeasurement(1007);
    repository->AddDataSource(measurement);
    const ZDataToken token = measurement->Add(1)->GetToken();
    // The repository hands back a different interface, so the cast checks that the bundle also
    // offers the one the pane needs.
    auto* provider = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    ASSERT_NE(provider, nullptr);
    // The input must be set before the pane is built, because the pane takes its token and reports
    // the measurement during construction.
    provider->SetInput(0, token);
    {
        // The inner block destroys the pane while the provider is still in use, so the check after
        // it can show that the bundle outlived its borrower.
        VNPlotArea pane(nullptr, &mOwner, nullptr, provider, true);
        ZLinearAxis* independent = pane.GetIndependentAxis();
        ASSERT_NE(independent, nullptr);
        EXPECT_EQ(independent->GetBundle(), provider);
        // The axis must not own a lent bundle, or it would be deleted with the pane and again
        // through the repository below.
        EXPECT_FALSE(independent->OwnsBundle());
        EXPECT_EQ(pane.GetDataArea()->HorizontalAxis(), independent);
        EXPECT_TRUE(pane.GetIndependentToken() == token);
        EXPECT_EQ(pane.GetIndependentSourceName(), measurement->GetDisplayShortName());
        EXPECT_EQ(mOwner.mMeasurementReports, 1);
        EXPECT_TRUE(mOwner.mLastMeasurement == token);
        // The render set's runs are drawn over the provider's measurement.
        EXPECT_TRUE(pane.GetRenderSet(0)->GetIndependentToken() == token);
    }
    // The lent bundle stays its lender's.
    EXPECT_TRUE(provider->GetInputToken(0) == token);

    {
        // Without a provider the axis makes and owns its bundle, and the token stays null because
        // no input has been set.
        VNPlotArea plain(nullptr, &mOwner, nullptr, true);
        EXPECT_TRUE(plain.GetIndependentAxis()->OwnsBundle());
        EXPECT_TRUE(plain.GetIndependentToken().GetEUID().isNull());
        // This constructor takes the provider as its bundle source but creates no independent
        // axis, and so it reports no measurement.
        VNPlotArea histogram(nullptr, &mOwner, nullptr, provider);
        EXPECT_EQ(histogram.GetAxisBundleSource(), provider);
        EXPECT_EQ(histogram.GetIndependentAxis(), nullptr);
        EXPECT_EQ(mOwner.mMeasurementReports, 1) << "only the provider's pane reports a measurement";
    }
    // The bundle goes back to the repository that created it, after the panes using it are gone
    // and before the repository itself is destroyed.
    repository->DeleteBundle(provider);
    ZDataRepository::DestroyInstance();
}

// The first show takes the legend's visibility from the settings, unless the display has set it; later
// shows keep whatever was chosen since.
TEST_F(VNPlotAreaTest, TheFirstShowTakesTheLegendFromTheSettings)
{
    const struct
    {
        const char* name;
        QVariant stored;
        bool ownerSetsLegend;
        bool wanted;
    } cases[] = {
        { "setting off", false, false, false },
        { "setting on", true, false, true },
        { "no setting", QVariant(), false, true },
        { "the display chose", false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZSettings().clear();
        mOwner.mLegendSet = c.ownerSetsLegend;
        // The pane is built before the setting is stored, so the constructor cannot have seen the
        // value and only the first show can bring it in.
        VNPlotArea pane(nullptr, &mOwner, nullptr, true);
        if (c.stored.isValid())
            ZSettings().setValue(QStringLiteral("ShowLegend"), c.stored);
        // Starting from true makes the "setting off" row meaningful: its false can only come from
        // the first show. In the last row the stored false is ignored and true remains.
        pane.SetShowLegend(true);
        ASSERT_TRUE(pane.IsFirstShowPending());

        pane.hide();
        pane.show();
        EXPECT_FALSE(pane.IsFirstShowPending());
        EXPECT_EQ(pane.GetWantsLegend(), c.wanted);

        // The choice is now the opposite of what the first show left. In the "setting off" row it
        // becomes true, and the second show must keep it although the setting still says false.
        pane.SetShowLegend(!c.wanted);
        pane.hide();
        pane.show();
        EXPECT_EQ(pane.GetWantsLegend(), !c.wanted);
    }
}

} // namespace
