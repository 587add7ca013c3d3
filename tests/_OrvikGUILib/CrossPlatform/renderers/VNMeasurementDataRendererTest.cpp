/*
 * Checks a measurement renderer against a scripted data bundle: where its look comes from, when
 * its number format overrides the data's, how its curve fits are made, hidden and removed, and
 * what happens to them when it goes. The fixture creates the repository and adds the bundle first,
 * then Make builds the renderer on that bundle. Formats travel both ways between the two: the
 * bundle counts what is written to its input 1, and one test changes the bundle's format and
 * notifies the renderer by hand. Teardown takes the renderer down before the repository.
 */
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/renderers/KeptFormatAdapterFactory.h"
#include "tests/support/renderers/QuietRendererOwner.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNContinuousDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/platform/CurrentWorkspace.h"

#include <QDomDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bundle that keeps the number format given to its dependent column.
class FormatKeepingBundle : public ScriptedBundle2D
{
public:
    // Input 1 stands for the dependent column. A write to another input is dropped and not
    // counted, and the counter tells no write at all from a write of an equal format.
    void SetInputNumberFormatter(int input, const ZNumberFormatter& formatter) override
    {
        if (input == 1) {
            mDependentFormat.CopyFormat(formatter);
            ++mDependentFormatWrites;
        }
    }
    ZNumberFormatter GetInputNumberFormatter(int input) override
    {
        return input == 1 ? mDependentFormat : ZNumberFormatter();
    }
    ZNumberFormatter mDependentFormat;
    int mDependentFormatWrites = 0;
};

// An owner that keeps one stored basic-property set for every source and notes the fit notices.
class StoredSetOwner : public QuietRendererOwner
{
public:
    void OnRendererStatisticsItemsChanged(ZTwoDimensionDataRender*, bool first, bool second) override
    {
        // QString::arg writes a bool as 0 or 1, so a notice with both flags off reads "0 0".
        mFitNotices << QStringLiteral("%1 %2").arg(first).arg(second);
    }
    ZDataRenderBasicProperties* GetSharedAppearance(const QUuid&) const override { return mStored; }

    // Not owned: a test that points it at a local set destroys the renderer while that set still
    // exists. Null stands for no stored set.
    ZDataRenderBasicProperties* mStored = nullptr;
    QStringList mFitNotices;
};

class MeasurementRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        // The fixture hands this bundle to the repository and does not delete it; mBundle stays
        // behind as the tests' way to read what was written.
        mBundle = new FormatKeepingBundle;
        ZDataRepository::Instance()->AddBundle(mBundle);
    }
    void TearDown() override
    {
        // The renderer stands on a bundle that was given to the repository, so it goes before the
        // repository does.
        mRenderer.reset();
        SetCurrentWorkspace(nullptr);
        ZDataRepository::DestroyInstance();
    }

    // Replaces the renderer and returns a reference that holds until the next call. The new
    // renderer is built before the old one is destroyed, so a test that calls this in a loop has
    // two of them on the same bundle for a moment.
    VNMeasurementDataRenderer& Make(
        ITwoDimensionDataRendererOwner* owner = nullptr, ZGraphVisualLayerer* layerer = nullptr)
    {
        mRenderer = std::make_unique<VNMeasurementDataRenderer>(
            nullptr, mBundle, layerer, owner, nullptr, nullptr, nullptr, nullptr, nullptr, 0, true);
        return *mRenderer;
    }

    // Formats made here differ only in their decimals, so GetFixedDecimals is enough to tell which
    // of them arrived somewhere.
    static ZNumberFormatter FixedFormat(int decimals)
    {
        ZNumberFormatter format;
        format.SetOutputFormatMode(1);
        format.SetFixedDecimals(decimals);
        return format;
    }

    // A saved renderer element holding an area element with the override flag and a format.
    static QDomElement AreaElement(
        QDomDocument& document, const QString& flag, const ZNumberFormatter& format)
    {
        QDomElement element = document.createElement(QStringLiteral("Renderer"));
        document.appendChild(element);
        QDomElement area = document.createElement(VNMeasurementDataRenderer::AreaUnderCurveElement);
        area.setAttribute(VNMeasurementDataRenderer::OverrideNumberFormatterKey, flag);
        // Written the same whatever the override flag is, so that a test can see the sign being
        // read even where the override stays off.
        area.setAttribute(VNMeasurementDataRenderer::InverseAreaSignKey, QStringLiteral("TRUE"));
        XmlWriteNumberFormatter(area, VNMeasurementDataRenderer::NumberFormatElement, format);
        element.appendChild(area);
        return element;
    }

    KeptFormatAdapterFactory mFactory;
    StoredSetOwner mOwner;
    FormatKeepingBundle* mBundle = nullptr;
    std::unique_ptr<VNMeasurementDataRenderer> mRenderer;
};

TEST_F(MeasurementRendererTest, StartsWithTheOwnersStoredSetOrKeepsTheDefaults)
{
    ZDataRenderBasicProperties stored;
    stored.mLineThicknessSetting = 7;
    stored.mDataPointSize = 11;
    stored.mShowDataSymbol = true;
    mOwner.mStored = &stored;
    VNMeasurementDataRenderer& renderer = Make(&mOwner);
    EXPECT_EQ(renderer.mLineThicknessSetting, 7);
    EXPECT_EQ(renderer.mDataPointSize, 11);
    EXPECT_TRUE(renderer.mShowDataSymbol);

    // Without a stored set and without a plot area the defaults stay.
    const ZDataRenderBasicProperties defaults;
    StoredSetOwner empty;
    // A second bundle keeps this renderer apart from the first one, which is still alive on
    // mBundle.
    auto* bundle = new FormatKeepingBundle;
    ZDataRepository::Instance()->AddBundle(bundle);
    VNContinuousDataRenderer plain(nullptr, bundle, &empty, nullptr, nullptr, nullptr, nullptr, 0, true);
    EXPECT_EQ(plain.mLineThicknessSetting, defaults.mLineThicknessSetting);
    EXPECT_EQ(plain.mDataPointSize, defaults.mDataPointSize);

    // Both own their panel adapter of kind 1.
    ASSERT_NE(renderer.GetPropertyAdapter(), nullptr);
    EXPECT_EQ(renderer.GetPropertyAdapter()->property("kind").toInt(), 1);
    EXPECT_NE(plain.GetPropertyAdapter(), nullptr);
    // The owner still points at the local stored set, and TearDown runs only after this body has
    // returned, so the renderer is destroyed here while the set exists.
    mRenderer.reset();
}

TEST_F(MeasurementRendererTest, APanelEditSwitchesTheOverrideOnOnceButNotWhileAFileOpens)
{
    TrackingWorkspace workspace;
    SetCurrentWorkspace(&workspace);
    VNMeasurementDataRenderer& renderer = Make();
    QStringList announced;
    QObject::connect(&renderer, &VNMeasurementDataRenderer::UpdateProperty,
        [&announced](QObject*, const char* name, bool) { announced << QString::fromLatin1(name); });
    QObject* adapter = renderer.GetNumberFormatAdapter();
    ASSERT_NE(adapter, nullptr);

    // While the workspace reports a loading experiment, a format set through the adapter must
    // leave the override off, announce nothing and write nothing to the data.
    workspace.mLoadingExperiment = true;
    mFactory.SetNumberFormat(*adapter, FixedFormat(2), true);
    EXPECT_FALSE(renderer.GetOverrideNumberFormatter());
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(mBundle->mDependentFormatWrites, 0);

    workspace.mLoadingExperiment = false;
    // Two edits, one announcement: the edit to 3 decimals switches the override on, and the edit
    // to 4 finds it on already. Both reach the column, which gives two writes and leaves 4
    // decimals there.
    mFactory.SetNumberFormat(*adapter, FixedFormat(3), true);
    mFactory.SetNumberFormat(*adapter, FixedFormat(4), true);
    EXPECT_TRUE(renderer.GetOverrideNumberFormatter());
    EXPECT_EQ(announced, QStringList { QStringLiteral("OverrideNumberFormatter") });
    // The data's dependent column takes the renderer's format from then on.
    EXPECT_EQ(mBundle->mDependentFormatWrites, 2);
    EXPECT_EQ(mBundle->mDependentFormat.GetFixedDecimals(), 4);

    // A change of the data's own format reaches the renderer's while the override is on.
    mBundle->mDependentFormat = FixedFormat(6);
    renderer.DependentNumberFormatChanged(
        ZData::ZInputNumberFormatterChangedEventArgs(1, FixedFormat(4), FixedFormat(6), false));
    EXPECT_EQ(renderer.GetOwnNumberFormat().GetFixedDecimals(), 6);
}

TEST_F(MeasurementRendererTest, ALoadedAreaElementAppliesItsFormatOnlyWithTheOverride)
{
    struct Case
    {
        const char* mFlag;
        bool mOverride;
        int mDependentWrites;
    };
    for (const Case& c : { Case { "1", true, 1 }, Case { "0", false, 0 }, Case { "yes", false, 0 } }) {
        // The bundle is shared by the cases, so the count starts anew. Resetting before Make means
        // that a write made during construction would be counted too.
        mBundle->mDependentFormatWrites = 0;
        VNMeasurementDataRenderer& renderer = Make();
        QDomDocument document;
        renderer.LoadBasicProperties(AreaElement(document, QLatin1String(c.mFlag), FixedFormat(5)));
        EXPECT_EQ(renderer.GetOverrideNumberFormatter(), c.mOverride) << c.mFlag;
        EXPECT_EQ(mBundle->mDependentFormatWrites, c.mDependentWrites) << c.mFlag;
        // Checked only with the override on: the first case leaves 5 decimals in the shared
        // bundle, so the later cases would find 5 there without any write.
        if (c.mOverride)
            EXPECT_EQ(mBundle->mDependentFormat.GetFixedDecimals(), 5);
        EXPECT_EQ(renderer.GetOwnNumberFormat().GetFixedDecimals(), 5) << c.mFlag;
        EXPECT_TRUE(renderer.GetInverseAreaSign());
    }

    // A number format that does not parse leaves the defaults.
    VNMeasurementDataRenderer& renderer = Make();
    QDomDocument document;
    QDomElement element = AreaElement(document, QStringLiteral("1"), FixedFormat(5));
    // A QDomElement is a handle to a shared node, so changing the attribute through this copy
    // changes the tree under element that is loaded below.
    QDomElement format = element.firstChildElement(VNMeasurementDataRenderer::AreaUnderCurveElement)
                             .firstChildElement(VNMeasurementDataRenderer::NumberFormatElement);
    format.setAttribute(NumberFormatterKeys::FixedDecimals, QStringLiteral("many"));
    renderer.LoadBasicProperties(element);
    EXPECT_TRUE(renderer.GetOwnNumberFormat() == ZNumberFormatter());
}

TEST_F(MeasurementRendererTest, AHiddenWholeSeriesFitIsShownAgainAndTheLastRemovalTurnsFitsOff)
{
    VNMeasurementDataRenderer& renderer = Make(&mOwner);

    ZCurveFitDisplayItem* quadratic = renderer.CreateCurveFitItem(2, false, 1);
    ASSERT_NE(quadratic, nullptr);
    EXPECT_EQ(quadratic->GetDataOwner(), &renderer);
    EXPECT_TRUE(renderer.GetShowCurveFits());
    ZCurveFitDisplayItem* inverse = renderer.CreateCurveFitItem(5, false, 1);
    ASSERT_NE(inverse, nullptr);

    // Hidden, the quadratic comes back as it was: no second item.
    quadratic->MarkShown(false);
    quadratic->SetShown(false);
    quadratic->SetFitEnabled(false);
    EXPECT_EQ(renderer.CreateCurveFitItem(2, false, 1), nullptr);
    EXPECT_EQ(renderer.GetCurveFitItems().size(), 2);
    EXPECT_TRUE(quadratic->IsShown());
    EXPECT_TRUE(quadratic->IsFitEnabled());

    // The inverse fit is still in the list after this, so fits stay switched on; only the removal
    // that empties the list switches them off.
    renderer.RemoveCurveFitItem(2, false);
    EXPECT_TRUE(renderer.GetShowCurveFits());
    renderer.RemoveCurveFitItem(5, false);
    EXPECT_FALSE(renderer.GetShowCurveFits());
    EXPECT_TRUE(renderer.GetCurveFitItems().isEmpty());
    EXPECT_EQ(mOwner.mFitNotices.first(), QStringLiteral("0 0"));
}

TEST_F(MeasurementRendererTest, HidingTheRendererHidesItsFitsAndShowingFollowsShowCurveFits)
{
    VNMeasurementDataRenderer& renderer = Make();
    ZCurveFitDisplayItem* fit = renderer.CreateCurveFitItem(1, false, 1);
    ASSERT_NE(fit, nullptr);

    // Creating the fit has switched the showing of fits on, so the fit comes back together with
    // the renderer.
    renderer.SetShowRenderer(false);
    EXPECT_FALSE(fit->IsShown());
    renderer.SetShowRenderer(true);
    EXPECT_TRUE(fit->IsShown());

    // With fits switched off, hiding the renderer and showing it again must not bring the fit
    // back.
    renderer.SetShowCurveFits(false);
    renderer.SetShowRenderer(false);
    renderer.SetShowRenderer(true);
    EXPECT_FALSE(fit->IsShown());

    // The whole-series fits of the renderer follow the shown switch of their owner.
    renderer.SetCurveFitShown(&renderer, true);
    EXPECT_TRUE(fit->IsShown());
    // The fit belongs to the renderer and not to a null owner, so this call leaves it shown.
    renderer.SetCurveFitShown(nullptr, false);
    EXPECT_TRUE(fit->IsShown());
}

TEST_F(MeasurementRendererTest, MetaDataTextsAndLayering)
{
    ZGraphVisualLayerer layerer;
    VNMeasurementDataRenderer& renderer = Make(nullptr, &layerer);
    EXPECT_EQ(renderer.GetLayeredItem().mLayerKey, 3);
    EXPECT_EQ(renderer.GetLayeredItem().mItem, static_cast<QGraphicsItem*>(&renderer));

    const QString override = renderer.GetMetaData(QStringLiteral("OverrideNumberFormatter"));
    EXPECT_TRUE(override.contains(QStringLiteral("checkable")));
    EXPECT_TRUE(
        renderer.GetMetaData(QStringLiteral("Properties")).contains(QStringLiteral("general_Options.ico")));
    EXPECT_FALSE(
        renderer.GetMetaData(QStringLiteral("Other")).contains(QStringLiteral("general_Options.ico")));

    // Translated texts in place of the base's fixed ones; the continuous renderer has its own
    // statistics names and keeps the base's patterns.
    EXPECT_NE(renderer.GetMinimumText(), QStringLiteral("ZTDDR Minimum"));
    EXPECT_NE(renderer.GetLabelFormat(), QStringLiteral("ZTDDR %1: %2"));
    // Built with neither bundle nor owner, as the text lookups below need none.
    VNContinuousDataRenderer plain(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, true);
    EXPECT_EQ(plain.GetMinimumText(), QStringLiteral("_Minimum_"));
    EXPECT_EQ(plain.GetLabelFormat(), QStringLiteral("ZTDDR %1: %2"));

    // Going, the renderer leaves the layerer's lists before the layerer goes.
    mRenderer.reset();
}

TEST_F(MeasurementRendererTest, DeletingTheRendererClearsEachFitsRendererFirst)
{
    // A fit that notes whether its renderer reference was cleared before it went.
    class NotingFit : public ZCurveFitDisplayItem
    {
    public:
        NotingFit(bool& cleared)
            : ZCurveFitDisplayItem(2)
            , mCleared(cleared)
        {
        }
        // The result goes into a variable outside the fit, since the fit itself no longer exists
        // when the test looks.
        ~NotingFit() override { mCleared = GetDataRenderer() == nullptr; }
        bool& mCleared;
    };
    VNMeasurementDataRenderer& renderer = Make();
    // Shows that a fit made the normal way refers to its renderer, so there is a reference to
    // clear on deletion.
    ZCurveFitDisplayItem* made = renderer.CreateCurveFitItem(2, false, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDataRenderer(), &renderer);

    // Starts false, so the test also fails if the renderer goes without deleting the fit.
    bool cleared = false;
    // CreateCurveFitItem makes its own item, so a derived renderer is needed to put a NotingFit
    // into the inherited list.
    class Injector : public VNMeasurementDataRenderer
    {
    public:
        using VNMeasurementDataRenderer::VNMeasurementDataRenderer;
        void Add(ZCurveFitDisplayItem* item) { mCurveFitItems.append(item); }
    };
    auto* bundle = new FormatKeepingBundle;
    ZDataRepository::Instance()->AddBundle(bundle);
    auto injector = std::make_unique<Injector>(
        nullptr, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, true);
    auto* fit = new NotingFit(cleared);
    // Add only appends to the list, so the reference is set by hand. A null seen in the fit's
    // destructor then has to come from the renderer clearing it.
    fit->SetDataRenderer(injector.get());
    injector->Add(fit);
    injector.reset();
    EXPECT_TRUE(cleared);
}

} // namespace
