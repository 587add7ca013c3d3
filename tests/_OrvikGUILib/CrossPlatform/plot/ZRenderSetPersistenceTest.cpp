/*
 * Saves a render set as XML text, loads the text, often after altering it, into a second render
 * set on the same plot area, and compares the two. SetUp builds the three renderers and the text
 * mSaved. Each test parses a document of its own from that text, so an alteration stays within its
 * test. The render set from SetUp lives on beside the loaded ones and serves as the reference.
 */
#include "tests/support/plot/ScriptedRenderSet.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "tests/_OrvikGUILib/CrossPlatform/plot/RenderSetFixture.h"

namespace {

// A render set of two measurements (two runs and one run) with three renderers, saved.
class RenderSetPersistenceTest : public RenderSetTest
{
protected:
    void SetUp() override
    {
        // The plot area, Register and the render set come from the base, so it runs before the
        // lines that use them.
        RenderSetTest::SetUp();
        // Set before the inputs are added, as the renderers are made then. 2 shows all runs: 2 + 1
        // = 3 renderers. Under 1, the latest run alone, the first measurement would give one.
        mPlotArea.mBehavior = 2;
        mFirst = Register({ 1, 1 });
        mSecond = Register({ 1 });
        mRenderSet->AddInput(WideToken(mFirst), true, false);
        mRenderSet->AddInput(WideToken(mSecond), true, false);
        // A failed assertion here makes Google Test skip the test body, so no test works on a
        // half-built mSaved.
        ASSERT_EQ(mRenderSet->GetRenderers().size(), 3);
        mSaved = Save(*mRenderSet);
    }

    // QDom elements are shared handles, so what the render set writes into the element after it
    // was appended still appears in the document's text.
    static QString Save(ZRenderSet& renderSet)
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("ZPlotAreaRenderSet"));
        document.appendChild(element);
        renderSet.Save(element);
        return document.toString();
    }
    // A static helper that returns a value cannot use ASSERT, so text that does not parse is
    // reported and the document is returned all the same.
    static QDomDocument Parse(const QString& text)
    {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(text));
        return document;
    }
    // The result is a handle into the document: setting an attribute on it changes the document,
    // although that is passed as const. The tag must match the saved text letter by letter, or a
    // null element comes back.
    static QDomElement FirstRenderer(const QDomDocument& document)
    {
        return document.documentElement().firstChildElement(QStringLiteral("ZRSIndividualRenederer"));
    }

    TestDataMeasurement* mFirst = nullptr;
    TestDataMeasurement* mSecond = nullptr;
    QString mSaved;
};

TEST_F(RenderSetPersistenceTest, ASavedAndLoadedRenderSetSavesTheSameElement)
{
    const QDomDocument document = Parse(mSaved);
    const QDomElement element = document.documentElement();
    EXPECT_EQ(element.attribute(QStringLiteral("ZRSInstanceIdentifier")).toInt(),
        mRenderSet->GetInstanceIdentifier());
    // This search covers all descendants, whereas the check for basic properties below looks at
    // direct children alone.
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("ZRSNonDataSelectorProvidedInputs")).size(), 2);
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("ZRSIndividualRenederer")).size(), 3);
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("ZTwoDimensionDataRenderBasicProperties")).isNull());

    ZRenderSet loaded(&mPlotArea, nullptr);
    loaded.Load(element);

    EXPECT_EQ(loaded.GetInstanceIdentifier(), mRenderSet->GetInstanceIdentifier());
    EXPECT_EQ(loaded.GetInputTokens(), mRenderSet->GetInputTokens());
    ASSERT_EQ(loaded.GetRenderers().size(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(
            loaded.GetRenderers()[index]->GetDataToken(), mRenderSet->GetRenderers()[index]->GetDataToken());
    }
    // Comparing the whole text also covers whatever the save writes that the checks above do not
    // name.
    EXPECT_EQ(Save(loaded), mSaved);
}

// The number of a loaded render set raises the counter; one at the largest int never wraps it.
TEST_F(RenderSetPersistenceTest, LoadedNumbersRaiseTheCounterWithoutWrappingIt)
{
    QDomDocument document = Parse(mSaved);
    QDomElement element = document.documentElement();
    element.setAttribute(QStringLiteral("ZRSInstanceIdentifier"), 41);
    {
        ZRenderSet loaded(&mPlotArea, nullptr);
        loaded.Load(element);
        EXPECT_EQ(loaded.GetInstanceIdentifier(), 41);
        ZRenderSet next(&mPlotArea, nullptr);
        // At least 42, not exactly 42: the counter is shared by the whole program and may already
        // stand higher.
        EXPECT_GE(next.GetInstanceIdentifier(), 42);
    }
    // Not a number: 0, and the counter stays.
    element.setAttribute(QStringLiteral("ZRSInstanceIdentifier"), QStringLiteral("99999999999"));
    // 99999999999 does not fit a 32-bit int and is read as 0. The step of one checked below comes
    // from constructing the render set, which takes a number before Load replaces it.
    const int expected = ZRenderSet::PeekNextInstanceId();
    {
        ZRenderSet loaded(&mPlotArea, nullptr);
        loaded.Load(element);
        EXPECT_EQ(loaded.GetInstanceIdentifier(), 0);
    }
    EXPECT_EQ(ZRenderSet::PeekNextInstanceId(), expected + 1);

    // At the limit the counter would stay there for the rest of the program: checked in a child.
    const int largest = std::numeric_limits<int>::max();
    element.setAttribute(QStringLiteral("ZRSInstanceIdentifier"), largest);
    // Runs in a child process, so the raised counter dies with it. The second new render set
    // matters: it must get the largest int again instead of an overflowed number. The exit code
    // carries the result back.
    EXPECT_EXIT(
        {
            ZRenderSet loaded(&mPlotArea, nullptr);
            loaded.Load(element);
            ZRenderSet next(&mPlotArea, nullptr);
            ZRenderSet after(&mPlotArea, nullptr);
            std::_Exit(loaded.GetInstanceIdentifier() == largest && next.GetInstanceIdentifier() == largest
                        && after.GetInstanceIdentifier() == largest
                    ? 0
                    : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Entries from a file that cannot be used are left out, each kind with its log line; what is left is
// one renderer per existing run of a known input.
TEST_F(RenderSetPersistenceTest, EntriesThatNameNothingKnownAreLeftOut)
{
    struct Case
    {
        const char* mName;
        // A plain function pointer, so the lambdas capture nothing and get the repository and the
        // second measurement's id as arguments.
        void (*mChange)(QDomDocument& document, ZDataRepository& repository, const QUuid& second);
        int mRenderers;
    };
    const Case cases[] = {
        { "unknown run",
            [](QDomDocument& document, ZDataRepository&, const QUuid&) {
                // Every input of the entry gets a fresh id, so none still names the known run: 3 -
                // 1 = 2 renderers.
                QDomElement renderer = FirstRenderer(document);
                for (QDomElement input = renderer.firstChildElement(QStringLiteral("BundleInput"));
                     !input.isNull(); input = input.nextSiblingElement(QStringLiteral("BundleInput")))
                    input.setAttribute(QStringLiteral("BundleDataSetID"), QUuid::createUuid().toString());
            },
            2 },
        { "duplicate renderer",
            [](QDomDocument& document, ZDataRepository&, const QUuid&) {
                document.documentElement().appendChild(FirstRenderer(document).cloneNode(true));
            },
            3 },
        { "deleted measurement",
            [](QDomDocument&, ZDataRepository& repository, const QUuid& second) {
                // Must stay the last case: the repository is shared by all cases and the deletion
                // is not taken back.
                repository.DeleteDataSource(second, false);
            },
            2 },
    };
    // Copied before the loop, because the last case deletes the measurement.
    const QUuid second = mSecond->GetEUID();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QDomDocument document = Parse(mSaved);
        c.mChange(document, *mRepository, second);
        ZRenderSet loaded(&mPlotArea, nullptr);
        loaded.Load(document.documentElement());
        EXPECT_EQ(loaded.GetRenderers().size(), c.mRenderers);
        QSet<QUuid> runs;
        for (ZTwoDimensionDataRender* renderer : loaded.GetRenderers()) {
            EXPECT_NE(mRepository->GetDataSetOfToken(renderer->GetDataToken()), nullptr);
            runs.insert(renderer->GetDataToken().GetDataSetID());
        }
        // As many different runs as renderers means that no run is shown twice.
        EXPECT_EQ(runs.size(), c.mRenderers);
    }
    // The render set from SetUp has lost the deleted measurement as an input too.
    EXPECT_EQ(mRenderSet->GetInputTokens().size(), 1);
}

// A file listing far more renderers than there are runs is not worked through to its end.
TEST_F(RenderSetPersistenceTest, AHugeRendererListIsBoundedByTheRuns)
{
    QDomDocument document = Parse(mSaved);
    const QDomElement renderer = FirstRenderer(document);
    // All copies name the run of the first renderer, so they add none: three renderers stay.
    for (int copy = 0; copy < 20000; ++copy)
        document.documentElement().appendChild(renderer.cloneNode(true));
    ScriptedRenderSet loaded(&mPlotArea, nullptr);
    loaded.Load(document.documentElement());
    EXPECT_EQ(loaded.GetRenderers().size(), 3);
    // Three runs: a few tries per run at most.
    EXPECT_LE(loaded.mBundles.size(), 4 * 3 + 16);
}

// Appearance values that no renderer could use load as values it can.
TEST_F(RenderSetPersistenceTest, UnusableAppearanceValuesLoadAsUsableOnes)
{
    const char* values[][2] = {
        { "ZTDDRBPMasterOpacity", "nan" },
        { "ZTDDRBPMasterOpacity", "-4" },
        { "ZTDDRBPIndependentOffset", "inf" },
        { "ZTDDRBPDependentOffset", "-inf" },
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value[0]);
        QDomDocument document = Parse(mSaved);
        // The first renderer alone is altered, so the checks below look at index 0.
        FirstRenderer(document).setAttribute(QLatin1String(value[0]), QLatin1String(value[1]));
        ZRenderSet loaded(&mPlotArea, nullptr);
        loaded.Load(document.documentElement());
        ASSERT_EQ(loaded.GetRenderers().size(), 3);
        const ZDataRenderBasicProperties& properties = loaded.GetRenderers()[0]->GetBasicProperties();
        // A NaN fails both comparisons, so these two lines also catch one that was loaded
        // unchanged.
        EXPECT_GE(properties.mMasterOpacity, ZDataRenderBasicProperties::MinimumMasterOpacity);
        EXPECT_LE(properties.mMasterOpacity, ZDataRenderBasicProperties::MaximumMasterOpacity);
        EXPECT_TRUE(std::isfinite(properties.mIndependentOffset));
        EXPECT_TRUE(std::isfinite(properties.mDependentOffset));
    }
}

} // namespace
