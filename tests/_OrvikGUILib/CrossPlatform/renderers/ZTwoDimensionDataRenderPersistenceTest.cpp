/*
 * Checks what a renderer writes to XML and takes back from it: ids, layering value, curve fits and
 * bundle input. The shared fixture creates the repository, owns the renderers and keeps one
 * document in which saves pile up as separate elements. A typical test makes a renderer, saves it
 * or builds an element by hand, calls LoadBasicProperties, and then inspects the renderer or saves
 * it again. The closing tests leave XML aside and compare the texts for data tokens and
 * statistics.
 */
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/renderers/CurveFitTestRenderer.h"
#include "tests/support/xml/DomComparison.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QDomDocument>
#include <QGraphicsRectItem>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

class RendererPersistenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        // A fatal failure here keeps the test body from running, so the tests use mRepository
        // without checking it again.
        ASSERT_NE(mRepository, nullptr);
        // Saved appends below this root; without it documentElement() would be null and the saved
        // elements would stay detached.
        mDocument.appendChild(mDocument.createElement(QStringLiteral("Doc")));
    }
    void TearDown() override
    {
        // The renderers must go before the repository, since the bundles given to some of them
        // were created by it. Left to the fixture's destructor, they would outlive it.
        mRenderers.clear();
        ZDataRepository::DestroyInstance();
    }

    // The returned pointer is borrowed and stays valid until TearDown. Growth of the vector moves
    // the unique_ptrs, not the renderers, so a test may hold several results at once.
    CurveFitTestRenderer* Make(ZData::IDataBundle2D* bundle = nullptr)
    {
        mRenderers.push_back(std::make_unique<CurveFitTestRenderer>(&mDataArea, bundle));
        return mRenderers.back().get();
    }

    // Makes a new element per call, so an earlier save stays as it was and can be compared with a
    // later one. The result is a handle to the node inside mDocument, so removing an attribute
    // through it changes that node.
    QDomElement Saved(ZTwoDimensionDataRender& renderer)
    {
        QDomElement element = mDocument.createElement(QStringLiteral("Renderer"));
        mDocument.documentElement().appendChild(element);
        renderer.SaveBasicProperties(element);
        return element;
    }

    // The renderer element of a text, or a null element when it does not parse.
    static QDomElement Parsed(QDomDocument& document, const QString& text)
    {
        return document.setContent(text) ? document.documentElement() : QDomElement();
    }

    // Keeps the order of GetCurveFitItems, so comparing with an expected list checks order and
    // duplicates as well as membership.
    static QVector<int32_t> FitTypes(const ZTwoDimensionDataRender& renderer)
    {
        QVector<int32_t> types;
        for (const ZCurveFitDisplayItem* item : renderer.GetCurveFitItems())
            types << item->GetFitType();
        return types;
    }

    ZDataRepository* mRepository = nullptr;
    // Renderers receive its address, so it has to outlive them; it is declared before mRenderers
    // and therefore destroyed after it.
    QGraphicsRectItem mDataArea { 0, 0, 400, 300 };
    QDomDocument mDocument;
    std::vector<std::unique_ptr<CurveFitTestRenderer>> mRenderers;
};

TEST_F(RendererPersistenceTest, OnlyShownCurveFitsAreSaved)
{
    CurveFitTestRenderer* renderer = Make();
    renderer->AddCurveFit(1, true);
    renderer->AddCurveFit(5, false);

    const QDomElement element = Saved(*renderer);

    const QDomNodeList fits = element.elementsByTagName(QStringLiteral("ZRSCurveFit"));
    ASSERT_EQ(fits.size(), 1);
    EXPECT_EQ(fits.at(0).toElement().attribute(QStringLiteral("ZCFDICurveFitType")), QStringLiteral("1"));
    // The properties element has to come first, ahead of any curve fit elements.
    EXPECT_EQ(
        element.firstChildElement().tagName(), QStringLiteral("ZTwoDimensionDataRenderBasicProperties"));
}

TEST_F(RendererPersistenceTest, MissingIdGivesAFreshOneThatTheNextSaveWrites)
{
    CurveFitTestRenderer* renderer = Make();
    const QUuid before = renderer->GetUniqueId();
    ASSERT_FALSE(before.isNull());
    QDomElement element = Saved(*renderer);
    // The saved element carried the old id. With the attribute gone, loading must replace the
    // renderer's id rather than leave the current one in place.
    element.removeAttribute(QStringLiteral("ZTDDRUniqueId"));

    renderer->LoadBasicProperties(element);

    EXPECT_FALSE(renderer->GetUniqueId().isNull());
    EXPECT_NE(renderer->GetUniqueId(), before);
    EXPECT_EQ(QUuid(Saved(*renderer).attribute(QStringLiteral("ZTDDRUniqueId"))), renderer->GetUniqueId());
}

TEST_F(RendererPersistenceTest, SavedLoadedAndSavedAgainGivesTheSameElement)
{
    auto* measurement = new TestDataMeasurement(1007);
    mRepository->AddDataSource(measurement);
    ZDataSet* run = measurement->Add(1);
    // A single point (0, 1) gives the run content, and its token then becomes input 1 of the
    // bundle.
    run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.0), ZDataSet::EditPolicy::Forced);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    bundle->SetInput(1, run->GetToken());
    CurveFitTestRenderer* original = Make(bundle);
    original->setZValue(4.5);
    original->mConnectingLineStyle = 2;
    original->mDataPointSize = 9;
    original->AddCurveFit(3, true);
    // The hidden fit is dropped by the first save, which is why only type 3 is expected after
    // loading.
    original->AddCurveFit(7, false);
    const QDomElement first = Saved(*original);

    // This bundle gets no input here, so an input named in the second element can only have come
    // through loading the first.
    auto* fresh = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
    ASSERT_NE(fresh, nullptr);
    CurveFitTestRenderer* loaded = Make(fresh);
    loaded->LoadBasicProperties(first);
    const QDomElement second = Saved(*loaded);

    QString difference;
    EXPECT_TRUE(SameElement(first, second, &difference)) << qPrintable(difference);
    // Equal elements alone would not reveal a property missing from both saves, so the layering
    // value, id and fits are also checked on the loaded renderer.
    EXPECT_EQ(loaded->zValue(), 4.5);
    EXPECT_EQ(loaded->GetUniqueId(), original->GetUniqueId());
    EXPECT_EQ(FitTypes(*loaded), QVector<int32_t> { 3 });
}

TEST_F(RendererPersistenceTest, LayeringValueIsTakenOnlyWhenFinite)
{
    // An expected 2.0 means the text was rejected and the value set beforehand survived. For
    // example, "1e400" is a well-formed number but beyond the range of a double, while "-1e3" is
    // taken as -1000.
    const std::pair<const char*, double> cases[] = {
        { "3.5", 3.5 },
        { "-1e3", -1000.0 },
        { "nan", 2.0 },
        { "inf", 2.0 },
        { "-inf", 2.0 },
        { "1e400", 2.0 },
        { "abc", 2.0 },
        { "", 2.0 },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        CurveFitTestRenderer* renderer = Make();
        renderer->setZValue(2.0);
        QDomDocument document;
        const QDomElement element = Parsed(
            document, QStringLiteral("<R ZTDDRVisualLayeringZValue='%1'/>").arg(QLatin1String(text)));
        // Without this check, a text that failed to parse would look the same as a rejected value,
        // since both leave 2.0.
        ASSERT_FALSE(element.isNull());
        renderer->LoadBasicProperties(element);
        EXPECT_EQ(renderer->zValue(), expected);
    }
}

TEST_F(RendererPersistenceTest, MalformedIdsGiveFreshIdsAValidOneIsKept)
{
    const QUuid kept = QUuid::createUuid();
    // A null expected id stands for "some fresh id", not for a null result. The all-zero text is
    // well formed but still counts as no id.
    const std::pair<QString, QUuid> cases[] = {
        { QStringLiteral("<R/>"), QUuid() },
        { QStringLiteral("<R ZTDDRUniqueId='{not-an-id}'/>"), QUuid() },
        { QStringLiteral("<R ZTDDRUniqueId='{00000000-0000-0000-0000-000000000000}'/>"), QUuid() },
        { QStringLiteral("<R ZTDDRUniqueId='%1'/>").arg(kept.toString()), kept },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(qPrintable(text));
        CurveFitTestRenderer* renderer = Make();
        // Fresh means neither null nor the id held before loading, so the old id has to be read
        // first.
        const QUuid before = renderer->GetUniqueId();
        QDomDocument document;
        renderer->LoadBasicProperties(Parsed(document, text));
        EXPECT_FALSE(renderer->GetUniqueId().isNull());
        if (expected.isNull())
            EXPECT_NE(renderer->GetUniqueId(), before);
        else
            EXPECT_EQ(renderer->GetUniqueId(), expected);
    }
}

// The types are written in order, and the whole list is repeated mRepeat times: four types with
// 25000 rounds give 100000 elements.
struct FitLoadCase
{
    const char* mName;
    QStringList mTypes; // a null entry leaves the attribute out
    int mRepeat;
    QVector<int32_t> mExpected;
};

class FitLoadTest : public RendererPersistenceTest, public ::testing::WithParamInterface<FitLoadCase>
{
};

TEST_P(FitLoadTest, OnlyKnownFitTypesAreRestoredOnceEach)
{
    const FitLoadCase& c = GetParam();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("R"));
    document.appendChild(element);
    for (int round = 0; round < c.mRepeat; ++round) {
        for (const QString& type : c.mTypes) {
            QDomElement fit = document.createElement(QStringLiteral("ZRSCurveFit"));
            // Only a null string omits the attribute; an empty one would still be written.
            if (!type.isNull())
                fit.setAttribute(QStringLiteral("ZCFDICurveFitType"), type);
            element.appendChild(fit);
        }
    }
    CurveFitTestRenderer* renderer = Make();

    renderer->LoadBasicProperties(element);

    EXPECT_EQ(FitTypes(*renderer), c.mExpected);
    // The elements carry nothing but a type, so a restored fit has to be shown without being told
    // so.
    for (const ZCurveFitDisplayItem* item : renderer->GetCurveFitItems())
        EXPECT_TRUE(item->IsShown());
}

// "2147483648" is one more than the largest int32_t, so it becomes 0 instead of wrapping to a
// negative type. A missing attribute and "x" both become 0 as well, and duplicates collapse, hence
// { 0, 3 }. The last function supplies the test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Files, FitLoadTest,
    ::testing::Values(FitLoadCase { "Known", { "1", "5", "18", "21", "24" }, 1, { 1, 5, 18, 21, 24 } },
        FitLoadCase { "UnknownSkipped", { "99", "-1", "25", "17", "7" }, 1, { 7 } },
        FitLoadCase { "OutOfIntegerRangeCountsAsZero", { "2147483648", "4" }, 1, { 0, 4 } },
        FitLoadCase { "MissingOrTextCountsAsZero", { QString(), "x", "3" }, 1, { 0, 3 } },
        FitLoadCase { "RepeatedHundredThousandTimes", { "1" }, 100000, { 1 } },
        FitLoadCase { "ManyTypesRepeated", { "0", "17", "40", "12" }, 25000, { 0, 12 } }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(RendererPersistenceTest, DescriptionsNameMeasurementUnitsSetGroupAndType)
{
    auto* measurement = new TestDataMeasurement(1007);
    measurement->SetLongName(QStringLiteral("Voltage"));
    mRepository->AddDataSource(measurement);
    ZDataSet* run = measurement->Add(2);
    const QString units = static_cast<ZData::IDataSource*>(measurement)->GetUnitName();
    // With known false, the token gets a random EUID that matches no registered measurement. A
    // null dataSet on a known measurement addresses the measurement as a whole.
    auto token = [&](bool known, const QUuid& dataSet, int32_t type) {
        ZDataToken made;
        made.SetEUID(known ? measurement->GetEUID() : QUuid::createUuid());
        made.SetDataSetID(dataSet);
        made.SetDataSourceType(type);
        return made;
    };
    struct Case
    {
        const char* mName;
        ZDataToken mToken;
        QString mExpected;
    };
    // The five values are filled in by one arg call, so a percent sign inside a name would not be
    // taken for a placeholder.
    const QString format = QStringLiteral("%1 (%2) Set: \"%3\" Group: \"%4\" SourceType: \"%5\"");
    // The source type text depends on the code alone and appears even when no measurement is
    // found: 1002 and 1007 have names, 1008 does not. The set text tells an id that is not found
    // from a null one only when the measurement is known.
    const Case cases[] = {
        { "NoDataSource", token(false, QUuid::createUuid(), 1007),
            format.arg("No Associated Measurement", "uninitialized Units", "Uninitialized DataSet", "None",
                "DataCalculation") },
        { "TimeMeasurement", token(false, QUuid(), 1002),
            format.arg("No Associated Measurement", "uninitialized Units", "Uninitialized DataSet", "None",
                "TimeMeasurment") },
        { "UnknownCode", token(false, QUuid(), 1008),
            format.arg("No Associated Measurement", "uninitialized Units", "Uninitialized DataSet", "None",
                "Unrecognized Type") },
        { "NamelessDataSet", token(true, QUuid::createUuid(), 1007),
            format.arg("Voltage", units, "No Name Availaible", "None", "DataCalculation") },
        { "WholeMeasurement", token(true, QUuid(), 1007),
            format.arg("Voltage", units, "General Measurement Token", "None", "DataCalculation") },
        { "Run", run->GetToken(), format.arg("Voltage", units, run->GetName(), "Run", "DataCalculation") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(ZTwoDimensionDataRender::DescribeDataToken(c.mToken), c.mExpected);
    }
}

TEST_F(RendererPersistenceTest, FixedStatisticsTexts)
{
    CurveFitTestRenderer* renderer = Make();
    // Calls go through the const provider interface, so the texts are checked as a user of that
    // interface gets them.
    const ZTwoDimensionDataRendererUITextProvider& texts = *renderer;
    EXPECT_EQ(QStringList({ texts.GetMinimumText(), texts.GetMaximumText(), texts.GetMeanText(),
                  texts.GetStandardDeviationText(), texts.GetCountText(), texts.GetLabelWithUnitFormat(),
                  texts.GetLabelFormat() }),
        QStringList({ "ZTDDR Minimum", "ZTDDR Maximum", "ZTDDR Mean", "ZTDDR Standard Deviation",
            "ZTDDR Count", "ZTDDR %1: %2 %3", "ZTDDR %1: %2" }));
}

} // namespace
