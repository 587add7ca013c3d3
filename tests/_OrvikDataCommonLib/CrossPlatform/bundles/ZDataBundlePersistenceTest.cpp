/*
 * Saves bundles to XML elements and loads such elements into blank bundles, then compares the
 * settings that arrive. The fixture registers a distance and a force source with short runs, and
 * the tests refer to them by the ids written into the XML. A target bundle is given its inputs
 * before loading, since an element is matched to an existing input by its index. The first test
 * goes through a full save and load, the second feeds handwritten older or damaged elements, and
 * the third loads a single input from a whole bundle's element.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/BundleSettingsDump.h"
#include "tests/support/bundles/TwoColumnTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDomDocument>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Two sources with known runs; force has a second run so that error data can come from a run other
// than the one the input shows.
class ZDataBundlePersistenceTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mDistance = Register(1007, "distance");
        // The distance source gets unit 1280 here. The unit converter case below expects to find
        // 1280 as the source unit after loading, so the two numbers must change together.
        mDistance->SetGenericTypeAndUnit(mDistance->GetGenericType(), 1280, true, 0);
        mForce = Register(1007, "force");
        mDistanceRun = Filled(mDistance->Add(1));
        mForceRun = Filled(mForce->Add(1));
        mOtherForceRun = Filled(mForce->Add(2));
    }
    // Appends the rows (0, 0), (1, 1) and (2, 2) and hands the same run back, so that adding and
    // filling fit in one expression.
    static ZDataSet* Filled(ZDataSet* run)
    {
        for (int value = 0; value < 3; ++value)
            run->AppendValue(ZDataValue::MakeSet(value), ZDataValue::MakeSet(value));
        return run;
    }
    // A source's own token does not settle which run is meant, so the run's id is written into it.
    static ZDataToken Token(WatchedMeasurement* source, ZDataSet* run)
    {
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(run->GetID());
        return token;
    }
    // A bundle of unconnected inputs, as an owner makes it before loading.
    static std::unique_ptr<TwoColumnTestBundle> Blank(int inputs)
    {
        auto bundle = std::make_unique<TwoColumnTestBundle>();
        // Empty tokens give the bundle its input slots without connecting them; a source found
        // after loading therefore came from the element.
        for (int index = 0; index < inputs; ++index)
            bundle->AddInput(ZDataToken());
        return bundle;
    }
    static QDomElement Parse(QDomDocument& document, const QString& text)
    {
        // An EXPECT rather than an ASSERT, because a fatal assertion cannot be used in a function
        // that returns a value. Text that does not parse still fails the test and yields the
        // document's root as it then stands.
        EXPECT_TRUE(document.setContent(text));
        return document.documentElement();
    }

    WatchedMeasurement* mDistance = nullptr;
    WatchedMeasurement* mForce = nullptr;
    ZDataSet* mDistanceRun = nullptr;
    ZDataSet* mForceRun = nullptr;
    ZDataSet* mOtherForceRun = nullptr;
};
} // namespace

TEST_F(ZDataBundlePersistenceTest, ABundleWithEverySettingLoadsIntoANewBundleWithTheSameSettings)
{
    TwoColumnTestBundle saved;
    // The returned indices are asserted because the rest of the test addresses the inputs by them,
    // as does the lookup of the third saved element.
    ASSERT_EQ(saved.AddInput(Token(mDistance, mDistanceRun)), 0);
    ASSERT_EQ(saved.AddInput(Token(mForce, mForceRun)), 1);
    ASSERT_EQ(saved.AddInput(mRepository->GetMasterTimeToken()), 2);
    saved.SetAlignmentMode(ZDataBundle::AlignmentTimeInterleaved);
    saved.SetGenericTokenMode(6);
    saved.SetBurstMode(2);
    saved.SetAllInputTrackingMode(0);
    // Input 1 gets a mode that differs from the bundle-wide 0 set just before, so the saved bundle
    // holds both levels with different values.
    saved.SetInputTrackingMode(1, 1);
    // The units are set on the converter directly where input 0's chain has one; without one the
    // block is skipped and the unit call below still has to succeed.
    if (auto* converter = dynamic_cast<ZUnitConverterAdapter*>(
            saved.GetInputAt(0)->FindInChain(ZDataAdapter::TypeUnitConverter, true))) {
        converter->SetSourceUnit(1280);
        converter->SetTargetUnit(1280);
    }
    ASSERT_EQ(saved.SetInputUnit(0, 1286), int32_t(ZData::NoError));
    saved.SetInputNumberFormatter(0, ZNumberFormatter(0.0, ZNumberFormatter::SignificantFiguresMode, 7));
    saved.SetInputAccuracyType(0, 1);
    // The two sides get different amounts, so that swapping minimum and maximum on the way through
    // the file would show in the dump.
    saved.SetInputErrorAmount(0, ZDataInput::MinimumSide, 0.25);
    saved.SetInputErrorAmount(0, ZDataInput::MaximumSide, 0.5);
    saved.SetInputUsingGlobalDefaultAccuracy(0, false);
    saved.AddInputAdapter(0, new ZAdapterOffset(ZDataAdapter::TypeOffset, 2.5));
    saved.AddInputAdapter(0, new ZQuickCalcAdapter());
    // Error data of another run of the column's source.
    saved.SetInputAccuracyType(1, ZDataInput::ErrorDataAccuracy);
    saved.SetInputErrorDataSet(1, ZDataInput::MinimumSide, Token(mForce, mOtherForceRun));
    // The maximum side reads from the other source, so a side has to keep its source as well as
    // its run to compare equal after loading.
    saved.SetInputErrorDataSet(1, ZDataInput::MaximumSide, Token(mDistance, mDistanceRun));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Bundle"));
    saved.Save(element);
    // A file never names the bundle's private time source.
    const QDomElement time = element.elementsByTagName(QStringLiteral("BundleInput")).at(2).toElement();
    EXPECT_EQ(
        QUuid(time.attribute(QStringLiteral("BundleMeasID"))), mRepository->GetMasterTimeToken().GetEUID());

    // Three slots, as many as were saved; the element fills them and is not relied on to create
    // them.
    std::unique_ptr<TwoColumnTestBundle> loaded = Blank(3);
    loaded->Load(element);
    // Both bundles are turned into text by the same helper, so one comparison covers the settings
    // it prints. A setting lost from both dumps would still compare equal, which is why the lines
    // below look for particular values in the saved one.
    const QString dump = SettingsDump(saved);
    EXPECT_EQ(SettingsDump(*loaded), dump);
    EXPECT_TRUE(dump.contains(QStringLiteral("private time")));
    EXPECT_TRUE(dump.contains(mOtherForceRun->GetID().toString()));
    // Traced back to the calls above: 1286 is the unit set on input 0, accuracy 1 its accuracy
    // type, 0.25 and 0.5 its minimum and maximum amounts, and global 0 its opting out of the
    // default accuracy.
    EXPECT_TRUE(dump.contains(QStringLiteral("unit 1286 format 0 2/7 accuracy 1 0.25 0.5 global 0")));
    EXPECT_TRUE(dump.contains(QStringLiteral("1007@")));
    EXPECT_TRUE(dump.contains(QStringLiteral("1006@")));
    EXPECT_TRUE(loaded->IsAlignmentComplete());
}

TEST_F(ZDataBundlePersistenceTest, OlderAndDamagedElementsLoadWhatTheyCanAndLeaveTheRestUnconnected)
{
    const QString run = mDistanceRun->GetID().toString();
    const QString source = mDistance->GetEUID().toString();
    // The markers stand for index, source id, run id, further attributes and child elements. They
    // are filled in one call with five strings, which replaces them together, so text put in for
    // one marker is not searched for the next.
    const QString input = QStringLiteral(
        "<BundleInput BundleIndex=\"%1\" BundleMeasID=\"%2\" BundleDataSetID=\"%3\" %4>%5</BundleInput>");
    // An input on the distance run, correct in itself; a case changes its index or adds attributes
    // and children to it.
    const auto plain
        = [&](const QString& index, const QString& extra = QString(), const QString& children = QString()) {
              return input.arg(index, source, run, extra, children);
          };
    struct Case
    {
        const char* name;
        QString xml;
        std::function<void(ZDataBundle&)> check;
    };
    // In the cases about older flags the newer attribute in the same element says the opposite, so
    // the result shows which one was obeyed: TRUE beside mode 0 gives 3, and FALSE beside mode 3
    // gives 0.
    const Case cases[] = {
        { "no alignment mode is mode 0", QStringLiteral("<Bundle/>"),
            [](ZDataBundle& b) { EXPECT_EQ(b.GetAlignmentMode(), 0); } },
        { "the older lock flag wins, true following the latest",
            QStringLiteral("<Bundle BundleAllInputLocked=\"TRUE\" AllInputTrackingMode=\"0\"/>"),
            [](ZDataBundle& b) { EXPECT_EQ(b.GetAllInputTrackingMode(), 3); } },
        { "the older lock flag false locks",
            QStringLiteral("<Bundle BundleAllInputLocked=\"FALSE\" AllInputTrackingMode=\"3\"/>"),
            [](ZDataBundle& b) { EXPECT_EQ(b.GetAllInputTrackingMode(), 0); } },
        { "the older track-latest flag of an input wins",
            QStringLiteral("<Bundle>%1</Bundle>")
                .arg(plain("0", "InputTrackLatestDataSet=\"FALSE\" InputDataSetTrackingMode=\"3\"")),
            [](ZDataBundle& b) { EXPECT_EQ(b.GetInputAt(0)->GetTrackingMode(), 0); } },
        { "a second offset kind without its adapter comes back as the plain one",
            QStringLiteral("<Bundle>%1</Bundle>")
                .arg(plain("0", QString(),
                    "<DataAdapter DataAdapterType=\"1012\" DataAdapterRank=\"310\" Offset=\"4\"/>")),
            [](ZDataBundle& b) {
                ZDataAdapter* offset = b.GetInputAt(0)->FindInChain(ZDataAdapter::TypeOffset, true);
                // A fatal assertion leaves just this lambda, so the loop still goes on to the next
                // case.
                ASSERT_NE(offset, nullptr);
                // Rank 310 and offset 4 come from the element of type 1012, so the values survive
                // although the adapter is found under the plain offset type.
                EXPECT_EQ(offset->GetRank(), 310u);
                EXPECT_EQ(dynamic_cast<ZAdapterOffset*>(offset)->GetOffset(), 4.0);
                EXPECT_EQ(b.GetInputAt(0)->FindInChain(ZDataAdapter::TypeOffset2, true), nullptr);
                // Saving once more shows that the change of kind lasts: the element read as 1012
                // is written as 1007.
                QDomDocument again;
                QDomElement element = again.createElement(QStringLiteral("Bundle"));
                b.Save(element);
                EXPECT_EQ(element.firstChildElement()
                              .firstChildElement(QStringLiteral("DataAdapter"))
                              .attribute(QStringLiteral("DataAdapterType")),
                    QStringLiteral("1007"));
            } },
        { "an adapter of a rank the chain refuses is dropped, not kept half-owned",
            QStringLiteral("<Bundle>%1</Bundle>")
                .arg(plain("0", QString(),
                    "<DataAdapter DataAdapterType=\"1007\" DataAdapterRank=\"4294967295\" Offset=\"1\"/>")),
            [](ZDataBundle& b) {
                // 4294967295 is the largest 32-bit unsigned value. An adapter refused for its rank
                // must not be found in the chain afterwards.
                EXPECT_EQ(b.GetInputAt(0)->FindInChain(ZDataAdapter::TypeOffset, true), nullptr);
            } },
        { "error data without the maximum side's run",
            QStringLiteral("<Bundle>%1</Bundle>")
                .arg(plain("0",
                    QStringLiteral(
                        "AccuracyType=\"3\" MinAccuracy=\"%1\" MaxAccuracy=\"%1\" MinErrorDataSetID=\"%2\"")
                        .arg(source, run))),
            [&](ZDataBundle& b) {
                // Both sides name the same source but just the minimum names a run, so the maximum
                // keeps a null run id and does not borrow the minimum's.
                EXPECT_EQ(b.GetInputAt(0)->GetErrorSource(ZDataInput::MinimumSide).GetDataSetID(),
                    mDistanceRun->GetID());
                EXPECT_TRUE(b.GetInputAt(0)->GetErrorSource(ZDataInput::MaximumSide).GetDataSetID().isNull());
            } },
        { "a unit converter element changes the unit shown, not the source's",
            QStringLiteral("<Bundle>%1</Bundle>")
                .arg(plain("0", QString(),
                    "<DataAdapter DataAdapterType=\"1003\" ConverterConverterUnit=\"1286\"/>")),
            [](ZDataBundle& b) {
                auto* converter = dynamic_cast<ZUnitConverterAdapter*>(
                    b.GetInputAt(0)->FindInChain(ZDataAdapter::TypeUnitConverter, true));
                ASSERT_NE(converter, nullptr);
                EXPECT_EQ(converter->GetTargetUnit(), 1286);
                // The element gives no source unit, so this is still the 1280 that the fixture put
                // on the distance source, while the target has become 1286.
                EXPECT_EQ(converter->GetSourceUnit(), 1280);
            } },
        { "bad indices, unknown sources and adapters and a NaN accuracy spare the good input",
            QStringLiteral("<Bundle>%1%2%3%4</Bundle>")
                .arg(plain("-1"), plain("7"),
                    input.arg("1", QUuid::createUuid().toString(), run,
                        "AccuracyType=\"1\" MinAccuracy=\"nan\" MaxAccuracy=\"0.5\"",
                        "<DataAdapter DataAdapterType=\"9999\"/><DataAdapter/>"),
                    plain("0")),
            [&](ZDataBundle& b) {
                // The good element for input 0 stands last, after two indices outside 0 to 1 and
                // one unknown source, so reaching it shows that loading went on past them.
                EXPECT_EQ(b.GetInputAt(0)->GetDataSetID(), mDistanceRun->GetID());
                EXPECT_EQ(b.GetInputAt(1)->GetDataSource(), nullptr);
                // The NaN is not taken over, yet the 0.5 beside it is: one unusable attribute does
                // not discard the rest of its element, nor does the source that could not be
                // found.
                EXPECT_FALSE(std::isnan(b.GetInputAt(1)->GetAccuracy(ZDataInput::MinimumSide)));
                EXPECT_EQ(b.GetInputAt(1)->GetAccuracy(ZDataInput::MaximumSide), 0.5);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bundle for the case, so settings loaded by an earlier element cannot satisfy a
        // later check.
        std::unique_ptr<TwoColumnTestBundle> bundle = Blank(2);
        QDomDocument document;
        QDomElement element = Parse(document, c.xml);
        bundle->Load(element);
        c.check(*bundle);
    }
}

// A one-input display handed a whole bundle's element takes the input saved under its index, or else
// the first; an element of the input itself loads as before.
TEST_F(ZDataBundlePersistenceTest, OneInputLoadsFromAWholeBundleElementByItsIndex)
{
    // Single quotes are valid XML and spare the escaping of double quotes inside these C++
    // strings.
    const QString distance = QStringLiteral("BundleMeasID='%1' BundleDataSetID='%2'")
                                 .arg(mDistance->GetEUID().toString(), mDistanceRun->GetID().toString());
    const QString force = QStringLiteral("BundleMeasID='%1' BundleDataSetID='%2'")
                              .arg(mForce->GetEUID().toString(), mForceRun->GetID().toString());
    struct Case
    {
        const char* mName;
        QString mElement;
        int mInput;
        WatchedMeasurement* mShown;
    };
    // Asking for input 1 picks the element with index 1, the force source. Asking for input 0 when
    // the only element has index 4 falls back to that element, so force is shown again. The third
    // root carries the input's attributes itself, and the last has neither attributes nor children
    // to connect with.
    const Case cases[] = {
        { "the input of the index",
            QStringLiteral("<DataBundle BundleAlignmentMode='1'><BundleInput BundleIndex='0' %1/>"
                           "<BundleInput BundleIndex='1' %2/></DataBundle>")
                .arg(distance, force),
            1, mForce },
        { "the first for another index",
            QStringLiteral("<DataBundle><BundleInput BundleIndex='4' %1/></DataBundle>").arg(force), 0,
            mForce },
        { "the input's own element", QStringLiteral("<DataBundle BundleIndex='0' %1/>").arg(distance), 0,
            mDistance },
        { "nothing to load", QStringLiteral("<DataBundle BundleAlignmentMode='1'/>"), 0, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<TwoColumnTestBundle> bundle = Blank(2);
        QDomDocument document;
        QDomElement element = Parse(document, c.mElement);
        bundle->LoadInput(c.mInput, element);
        ZData::IDataSource* shown = bundle->GetInputDataSource(c.mInput);
        // A null source on either side becomes a null id, so the case that expects no connection
        // is compared without following a null pointer.
        EXPECT_EQ(shown ? shown->GetEUID() : QUuid(), c.mShown ? c.mShown->GetEUID() : QUuid());
    }
}
