/*
 * Writes data sets into XML elements, loads them into new ones and compares settings, symbols,
 * segments and values, including what happens when parts are absent or malformed. A full round
 * trip saves into a DOM element, turns it into bytes, keeps the value files, destroys the data set
 * and then parses the bytes for a fresh one. Numbers are compared by their bits, since ordinary
 * comparison hides some losses. The automatic symbol sequence is shared state, so tests that
 * predict the next symbol put the sequence back before they load. One test also counts the
 * handlers on the run parameter event, which loading adds and destruction removes.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/data/KeepValueFiles.h"
#include "tests/support/data/ParameterControlDouble.h"
#include "tests/support/data/StubDataSetContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace ZData;

namespace {
// Holds the colour in readiness; it affects loaded symbols once a test sets mPreferred.
class ColoredContainer : public StubDataSetContainer
{
public:
    ColoredContainer() { mPreferredColor = 0xFF00AA00u; }
};

class ParameterControl : public ParameterControlDouble
{
public:
    bool HasRun(uint32_t runNumber) override { return mRuns.contains(runNumber); }
    int32_t SetValue(uint32_t number, const QUuid& parameterId, const QVariant& value) override
    {
        if (!mRuns.contains(number))
            return 5;
        mSet.append({ number, parameterId, value });
        return 0;
    }

    struct Set
    {
        uint32_t mNumber;
        QUuid mParameterId;
        QVariant mValue;
    };
    QList<uint32_t> mRuns;
    QList<Set> mSet;
};

class NameListener : public ZEventHandlerHost
{
public:
    void OnNameChanged(IDataInfo&, ZDataSetNameChangedEventArgs& args) { mNames.append(args.mName); }
    QStringList mNames;
};

// Copies the bit pattern instead of converting the number. Bits(0x7FF8000000000123) is a NaN,
// while a conversion would give about 9.2e18. Copying with memcpy also avoids reading an integer
// through a pointer to double, which the language leaves undefined.
double Bits(uint64_t bits)
{
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Needed because == cannot tell -0.0 from 0.0 and reports a NaN as different from itself.
uint64_t BitsOf(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Values whose bits a lossy path would change: signed zero, NaN payloads, denormals, the extremes, and
// every state and flag word.
QVector<ZDataValue> AwkwardValues()
{
    // The second NaN has its quiet bit clear, so even passing it through arithmetic may change it.
    // 0.1 + 0.2 is not the double nearest to 0.3 and needs 17 digits as text. The unset entry
    // carries 7.0 to show that a value survives whatever its state.
    return { ZDataValue(ZDataValue::StateSet, -0.0), ZDataValue(ZDataValue::StateSet, 0.0),
        ZDataValue(ZDataValue::StateSet, Bits(0x7FF8000000000123ull)),
        ZDataValue(ZDataValue::StateSet, Bits(0xFFF4000000000001ull)),
        ZDataValue(ZDataValue::StateSet, std::numeric_limits<double>::denorm_min()),
        ZDataValue(ZDataValue::StateSet, -std::numeric_limits<double>::denorm_min() * 12345.0),
        ZDataValue(ZDataValue::StateSet, std::numeric_limits<double>::max()),
        ZDataValue(ZDataValue::StateSet, -std::numeric_limits<double>::infinity()),
        ZDataValue(ZDataValue::StateSet, 0.1 + 0.2), ZDataValue(ZDataValue::StateUnset, 7.0),
        ZDataValue(ZDataValue::StateImaginary, 2.5), ZDataValue(ZDataValue::StateSet | 0x20000u, 1.0 / 3.0),
        ZDataValue(ZDataValue::StateSet | 0x800u | 0x10000u, -1e-300) };
}

void ExpectSameBits(const QVector<ZDataValue>& actual, const QVector<ZDataValue>& expected, const char* what)
{
    // A fatal failure here leaves this helper, not the calling test. It keeps the loop from
    // indexing past the end of a shorter result.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (int i = 0; i < expected.size(); ++i) {
        // Value and attribute are checked apart, so a failure tells whether the number or its
        // state and flags were lost.
        EXPECT_EQ(BitsOf(actual[i].GetValue()), BitsOf(expected[i].GetValue())) << what << " value " << i;
        EXPECT_EQ(actual[i].GetAttribute(), expected[i].GetAttribute()) << what << " value " << i;
    }
}

// The caller supplies the document and has to keep it alive while it uses the returned element,
// which is part of that document's tree.
QDomElement Parse(const QByteArray& bytes, QDomDocument& document)
{
    // A fatal assertion cannot be used in a function that returns a value, so a failed read is
    // reported and the function still returns whatever root the document has.
    EXPECT_TRUE(ZXmlDocumentReader::Read(bytes, ZXmlDocumentReader::DefaultMaximumSize, document));
    return document.documentElement();
}

QDomElement ElementOf(const QString& xml, QDomDocument& document)
{
    return Parse(xml.toUtf8(), document);
}

// Walks the direct child elements in document order and skips text and comments, so comparing the
// list checks the order as well as the names.
QStringList ChildNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

// The test framework builds a new fixture object for each test, so a change to the container, such
// as setting mPreferred, does not reach the next test. As a member it also outlives the data sets
// made in the test bodies.
class ZDataSetPersistenceTest : public StagingFolderTest
{
protected:
    ColoredContainer mContainer;
};

// Thirteen awkward values in a first segment and two in a second make fifteen values; these
// numbers recur in the index checks further down.
TEST_F(ZDataSetPersistenceTest, SavedDataSetLoadsBackValueForValueWithItsSettingsAndSegments)
{
    const QUuid id = QUuid::createUuid();
    const QVector<ZDataValue> first = AwkwardValues();
    QVector<ZDataValue> times;
    // The added 1e-17 sits in the last bits of the sum: 0.012 + 1e-17 is a different double from
    // 0.012. A time written with too few digits would come back changed.
    for (int i = 0; i < first.size(); ++i)
        times.append(ZDataValue::MakeSet(i * 0.001 + 1e-17));
    const QVector<ZDataValue> second
        = { ZDataValue::MakeSet(5.0), ZDataValue(ZDataValue::StateSet | 0x400u, 6.5) };

    // 4294967295 is the largest 32-bit unsigned number, so reading it back as a signed integer
    // would fail. The constructor takes the independent storage first and the dependent one
    // second.
    auto saved = std::make_unique<ZDataSet>(
        id, 4294967295u, ZDataSet::DataGroupRun, false, 1, CacheOf(times), CacheOf(first), &mContainer);
    // An interval storage has a step and a count in place of stored times, so the count must be
    // set to match the two dependent values.
    auto* interval = new ZIntervalCache(0.25);
    interval->SetCount(uint32_t(second.size()));
    // AppendSegment takes the dependent storage first, the reverse of the constructor's order.
    // Swapping the two would exchange times and values.
    saved->AppendSegment(CacheOf(second), interval);
    // The name mixes characters that XML has to escape, a letter outside ASCII and a character
    // that takes two QChar units.
    saved->SetNameDirect(QStringLiteral("Run <1> & \"\u00FC\" \U0001F600"));
    ZDataSymbol symbol;
    symbol.Set(3, 64, 0xFF123456u);
    saved->SetSymbol(symbol);
    saved->SetZeroOffsetValue(-0.0);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    document.appendChild(element);
    saved->Save(element);
    // The symbol comes first, followed by one element for each of the two segments in their order.
    EXPECT_EQ(ChildNames(element),
        (QStringList { DataSetElementNames::DataSymbol, DataSetElementNames::DataSegmentElement,
            DataSetElementNames::DataSegmentElement }));
    EXPECT_EQ(element.attribute(DataSetElementNames::DataSetID), id.toString());
    EXPECT_EQ(element.attribute(DataSetElementNames::DataSetReadOnly), QStringLiteral("FALSE"));
    EXPECT_EQ(element.attribute(DataSetElementNames::DataHasBeenDeleted), QStringLiteral("FALSE"));
    const QByteArray bytes = document.toByteArray();
    // The times as read before saving are the reference for the loaded ones. They include those of
    // the second segment, which come from the interval and exist in no list here.
    QVector<ZDataValue> savedIndependent;
    uint32_t count = saved->GetCount();
    ASSERT_EQ(saved->GetIndependentValues(0, count, savedIndependent), NoError);
    // Has to run while the data set still exists, because the next line destroys it and the loaded
    // one needs the value files afterwards.
    KeepValueFiles(*saved);
    saved.reset();

    QDomDocument reread;
    QDomElement readElement = Parse(bytes, reread);
    ZDataSet loaded(&mContainer);
    loaded.Load(readElement);

    EXPECT_EQ(loaded.GetID(), id);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Run <1> & \"\u00FC\" \U0001F600"));
    EXPECT_EQ(loaded.GetDataGroupNumber(), 4294967295u);
    EXPECT_EQ(loaded.GetDataGroup(), ZDataSet::DataGroupRun);
    EXPECT_FALSE(loaded.IsReadOnly());
    EXPECT_EQ(loaded.GetIndVarType(), 1);
    // Compared by bits, since a plain comparison would accept 0.0 for -0.0.
    EXPECT_EQ(BitsOf(loaded.GetZeroOffsetValue()), BitsOf(-0.0));
    EXPECT_EQ(loaded.GetSymbol().GetShape(), 3);
    EXPECT_EQ(loaded.GetSymbol().GetColor(), 0xFF123456u);

    ASSERT_EQ(loaded.GetSegmentCount(), 2);
    const uint32_t firstCount = uint32_t(first.size());
    // Index 13 is the first one past the thirteen values of the first segment, so it has to lead
    // to the second segment, whose start index is also 13.
    ASSERT_NE(loaded.FindSegment(firstCount), nullptr);
    EXPECT_EQ(loaded.FindSegment(firstCount)->GetStartIndex(), firstCount);
    EXPECT_EQ(loaded.FindSegment(0)->GetStartIndex(), 0u);
    EXPECT_EQ(loaded.GetCompletedCount(), uint32_t(first.size() + second.size()))
        << "the last segment is the read segment";

    QVector<ZDataValue> values;
    count = loaded.GetCount();
    ASSERT_EQ(count, uint32_t(first.size() + second.size()));
    ASSERT_EQ(loaded.GetValuesFull(0, count, values), NoError);
    ExpectSameBits(values, first + second, "dependent");
    QVector<ZDataValue> independent;
    count = loaded.GetCount();
    ASSERT_EQ(loaded.GetIndependentValuesFull(0, count, independent), NoError);
    ExpectSameBits(independent, savedIndependent, "independent");

    // The last segment takes what is appended next.
    ASSERT_EQ(loaded.AppendValue(ZDataValue::MakeSet(0.75), ZDataValue::MakeSet(9.0)), NoError);
    // After the append there are sixteen values in all and three in the second segment.
    EXPECT_EQ(loaded.GetCompletedCount(), uint32_t(first.size() + second.size() + 1));
    EXPECT_EQ(loaded.FindSegment(firstCount)->GetCount(), uint32_t(second.size() + 1));
}

TEST_F(ZDataSetPersistenceTest, TextsLoadBackAsTheyWereSaved)
{
    // The samples cover a text without content, a long one whose 5000 characters take three bytes
    // each in UTF-8, characters that XML escapes or may normalise, and a character made of two
    // QChar units.
    const QVector<ZTextValue> texts
        = { ZTextValue(QString()), ZTextValue(QStringLiteral("a")), ZTextValue(QString(5000, QChar(0x263A))),
              ZTextValue(QStringLiteral("<&>\"'\t\n")), ZTextValue(QStringLiteral("\U0001F600 \u00E9")) };
    auto* dependent = new ZStringCache(false);
    ASSERT_EQ(dependent->AppendTexts(texts), NoError);
    auto saved = std::make_unique<ZDataSet>(
        QUuid::createUuid(), 2u, 2, true, 0, MakeCache(Series(0.0, texts.size())), dependent, &mContainer);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    document.appendChild(element);
    saved->Save(element);
    const QByteArray bytes = document.toByteArray();
    KeepValueFiles(*saved);
    saved.reset();

    QDomDocument reread;
    QDomElement readElement = Parse(bytes, reread);
    ZDataSet loaded(&mContainer);
    loaded.Load(readElement);
    // Both number storages and text storages go through the same Load; -1 is the kind reported
    // here for a data set with text values.
    EXPECT_EQ(loaded.GetCacheKind(), -1);
    ASSERT_EQ(loaded.GetCount(), uint32_t(texts.size()));
    QVector<ZTextValue> read;
    ASSERT_NE(loaded.FindSegment(0), nullptr);
    uint32_t count = loaded.GetCount();
    // Texts are read through the segment, with indices that match the data set's because there is
    // a single segment.
    ASSERT_EQ(loaded.FindSegment(0)->GetTextValues(0, count, read), NoError);
    ASSERT_EQ(read.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(read[i].GetText(), texts[i].GetText()) << i;
        EXPECT_EQ(read[i].GetAttribute(), texts[i].GetAttribute()) << i;
    }
}

TEST_F(ZDataSetPersistenceTest, SettingsTakeTheirDefaultsWhenMissingOrMalformed)
{
    struct Case
    {
        const char* xml;
        QUuid id;
        uint32_t groupNumber;
        int group;
        int indVarType;
        bool readOnly;
        double zeroOffset;
        bool deleted;
    };
    const QUuid id = QUuid::createUuid();
    const QString idText = id.toString();
    // 1e-310 lies below the smallest normal double, about 2.2e-308, so the zero offset also shows
    // that denormal numbers are read.
    const QString full = QStringLiteral("<DataSet Name=\"n\" DataSetIndVarType=\"2\" DataSetID=\"%1\" "
                                        "DataGroupNumber=\"7\" DataGroup=\"12\" DataSetReadOnly=\"FALSE\" "
                                        "ZeroOffsetValue=\"1e-310\" DataHasBeenDeleted=\"TRUE\"/>")
                             .arg(idText);
    // A missing read-only flag keeps the true the data set started with, whereas the unknown word
    // "maybe" gives false. "-3", "1x" and "0x10" all fall back to 0, and so does 99999999999,
    // which exceeds the 32-bit limit of 4294967295. The text "nan" is a valid number here.
    const Case cases[] = {
        { "", id, 7, 12, 2, false, 1e-310, true },
        // Nothing given: the defaults, and the load constructor's read-only flag stays.
        { "<DataSet/>", QUuid(), 0, 0, 0, true, 0.0, false },
        { "<DataSet DataSetID=\"{not-an-id}\" DataGroupNumber=\"-3\" DataGroup=\"1x\" "
          "DataSetIndVarType=\"0x10\" "
          "ZeroOffsetValue=\"zz\" DataSetReadOnly=\"maybe\"/>",
            QUuid(), 0, 0, 0, false, 0.0, false },
        { "<DataSet DataGroupNumber=\"99999999999\" DataGroup=\"4095\" ZeroOffsetValue=\"nan\"/>", QUuid(), 0,
            4095, 0, true, std::nan(""), false },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        // An empty xml field selects the full element, which is put together at run time because
        // it contains the generated id.
        QDomElement element = ElementOf(*c.xml ? QString::fromUtf8(c.xml) : full, document);
        ZDataSet dataSet(&mContainer);
        dataSet.Load(element);
        SCOPED_TRACE(*c.xml ? c.xml : "full");
        EXPECT_EQ(dataSet.GetID(), c.id);
        EXPECT_EQ(dataSet.GetDataGroupNumber(), c.groupNumber);
        EXPECT_EQ(dataSet.GetDataGroup(), c.group);
        EXPECT_EQ(dataSet.GetIndVarType(), c.indVarType);
        EXPECT_EQ(dataSet.IsReadOnly(), c.readOnly);
        // A NaN compares unequal to itself, so it needs a check of its own.
        if (std::isnan(c.zeroOffset))
            EXPECT_TRUE(std::isnan(dataSet.GetZeroOffsetValue()));
        else
            EXPECT_EQ(dataSet.GetZeroOffsetValue(), c.zeroOffset);
        EXPECT_EQ(dataSet.GetDataHasBeenDeleted(), c.deleted);
        // Whatever the settings, the loaded data set has one empty segment to read and append to.
        EXPECT_EQ(dataSet.GetSegmentCount(), 1);
        EXPECT_EQ(dataSet.GetCount(), 0u);
    }
}

TEST_F(ZDataSetPersistenceTest, AnElementWithoutSegmentsKeepsTheFirstSegmentClearedOrMakesTextStorages)
{
    QDomDocument document;
    QDomElement element = ElementOf(QStringLiteral("<DataSet DataGroup=\"1\"/>"), document);

    // Starts with segments of three and two values, so a count of 0 after loading shows that the
    // second segment went and the first was emptied.
    ZDataSet filled(QUuid::createUuid(), 1u, 1, false, 1, MakeCache(Series(0.0, 3)),
        MakeCache(Series(5.0, 3)), &mContainer);
    filled.AppendSegment(MakeCache(Series(7.0, 2)), MakeCache(Series(3.0, 2)));
    filled.Load(element);
    EXPECT_EQ(filled.GetSegmentCount(), 1);
    EXPECT_EQ(filled.GetCount(), 0u);
    EXPECT_EQ(filled.GetCacheKind(), 1) << "the old number storages stay";
    // Appending shows that the remaining segment is wired up for writing, beyond merely being
    // counted.
    ASSERT_EQ(filled.AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(4.0)), NoError);
    EXPECT_EQ(filled.GetCompletedCount(), 1u) << "the kept segment is read and written";

    // This data set has no number storages from a constructor, so loading the same element gives
    // it text ones, reported as kind -1.
    ZDataSet fresh(&mContainer);
    fresh.Load(element);
    EXPECT_EQ(fresh.GetSegmentCount(), 1);
    EXPECT_EQ(fresh.GetCount(), 0u);
    EXPECT_EQ(fresh.GetCacheKind(), -1);
}

TEST_F(ZDataSetPersistenceTest, SavedStatisticsComeBackCompleteAndAreNeverWritten)
{
    QDomDocument document;
    QDomElement element
        = ElementOf(QStringLiteral("<DataSet DataGroup=\"1\"><Statistics Count=\"3\"/></DataSet>"), document);
    ZDataSet dataSet(&mContainer);
    dataSet.Load(element);
    // The presence of the element is enough; it carries no more than a count.
    EXPECT_TRUE(dataSet.HasLoadedStatistics());

    QDomDocument saved;
    QDomElement savedElement = saved.createElement(QStringLiteral("DataSet"));
    saved.appendChild(savedElement);
    // Saved from a data set that still holds loaded statistics. The element is loaded again below
    // to show that a second generation has none.
    dataSet.Save(savedElement);
    EXPECT_TRUE(savedElement.firstChildElement(DataSetElementNames::Statistics).isNull());

    ZDataSet without(&mContainer);
    without.Load(savedElement);
    EXPECT_FALSE(without.HasLoadedStatistics());
}

TEST_F(ZDataSetPersistenceTest, SegmentsThatLackStoragesGetEmptyOnes)
{
    QDomDocument document;
    // The three segments lack both storages, the independent one and the dependent one, in that
    // order. The read-only flag is given because a loaded data set otherwise keeps it set.
    QDomElement element = ElementOf(
        QStringLiteral(
            "<DataSet DataGroup=\"1\" DataSetReadOnly=\"FALSE\"><DataSegmentElement/>"
            "<DataSegmentElement><DependentStorageElement StorageType=\"3\"/></DataSegmentElement>"
            "<DataSegmentElement><IndependentStorageElement StorageType=\"8\"/></DataSegmentElement>"
            "</DataSet>"),
        document);
    ZDataSet dataSet(&mContainer);
    dataSet.Load(element);
    ASSERT_EQ(dataSet.GetSegmentCount(), 3);
    EXPECT_EQ(dataSet.GetCount(), 0u);
    // Queries on segments without values have to give defined answers: not evenly spaced, interval
    // 0.0, not increasing and InvalidIndex for the first value.
    EXPECT_FALSE(dataSet.IsIndependentEvenlySpaced());
    EXPECT_EQ(dataSet.GetIndependentInterval(), 0.0);
    EXPECT_FALSE(dataSet.IsDependentIncreasing());
    ZDataValue value;
    EXPECT_EQ(dataSet.GetValue(0, value), InvalidIndex);
    EXPECT_EQ(dataSet.AppendValue(ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(2.0)), NoError);
    EXPECT_EQ(dataSet.GetCount(), 1u);
}

TEST_F(ZDataSetPersistenceTest, LoadFollowsRunParametersUnlessTheDataGroupIsNone)
{
    // Created before the data sets, so it is there when they load and still there when its
    // handlers are counted after their destruction. It knows no runs, which does not keep a data
    // set from subscribing.
    ParameterControl control;
    const QUuid id = QUuid::createUuid();
    {
        QDomDocument document;
        QDomElement element
            = ElementOf(QStringLiteral("<DataSet DataSetID=\"%1\"/>").arg(id.toString()), document);
        ZDataSet dataSet(&mContainer);
        dataSet.Load(element);
        // Loads the settings a second time to show that a repeated load does not add another
        // handler.
        dataSet.LoadSettings(element);
        EXPECT_EQ(control.RunParameterValueChanged.HandlerCount(), 1)
            << "one subscription however often loaded";

        NameListener listener;
        dataSet.NameChanged.AddHandler(ZTwoArgDelegate(&listener, &NameListener::OnNameChanged));
        // Right group but a different row id, so it belongs to another data set.
        ZDataParameterValueChangedEventArgs other(
            0, QUuid(), QUuid::createUuid(), 1, QVariant(), QStringLiteral("x"));
        control.RunParameterValueChanged.Raise(control, other);
        // Right row id but group 1, while this data set loaded without a DataGroup and so has
        // group 0.
        ZDataParameterValueChangedEventArgs otherGroup(1, QUuid(), id, 1, QVariant(), QStringLiteral("y"));
        control.RunParameterValueChanged.Raise(control, otherGroup);
        // Group and row id both match here, but the parameter is the recording mode and not the
        // name.
        ZDataParameterValueChangedEventArgs ownMode(
            0, BuiltInParameterIds[RecordingModeParameter], id, 1, QVariant(), 2);
        control.RunParameterValueChanged.Raise(control, ownMode);
        // Group, row id and parameter all match, so out of the four events this one is passed on
        // to the listener.
        ZDataParameterValueChangedEventArgs own(
            0, BuiltInParameterIds[RunNameParameter], id, 1, QVariant(), QStringLiteral("Run 1"));
        control.RunParameterValueChanged.Raise(control, own);
        EXPECT_EQ(listener.mNames, QStringList { QStringLiteral("Run 1") });
    }
    EXPECT_EQ(control.RunParameterValueChanged.HandlerCount(), 0)
        << "a destroyed data set is no longer called";

    QDomDocument document;
    // With 4095 as its group the data set does not subscribe, so the count stays at 0 while the
    // data set is still alive.
    QDomElement element = ElementOf(QStringLiteral("<DataSet DataGroup=\"4095\"/>"), document);
    ZDataSet none(&mContainer);
    none.Load(element);
    EXPECT_EQ(control.RunParameterValueChanged.HandlerCount(), 0);
}

TEST_F(ZDataSetPersistenceTest, SymbolsSaveEmptyLoadFromTheSequenceAndTakeThePreferredColour)
{
    // Without a symbol the element is empty; loading it starts from the next automatic symbol.
    ZDataSet plain(QUuid::createUuid(), 1u, 1, false, 1, MakeCache({}), MakeCache({}), &mContainer);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    document.appendChild(element);
    plain.Save(element);
    const QDomElement symbolElement = element.firstChildElement(DataSetElementNames::DataSymbol);
    ASSERT_FALSE(symbolElement.isNull());
    EXPECT_EQ(symbolElement.attributes().count(), 0);
    EXPECT_FALSE(symbolElement.hasChildNodes());

    // NextAutomatic moves the shared sequence on, so the state is noted first and put back
    // afterwards. Without that, the load below would take the symbol after the expected one.
    const QPair<int32_t, int32_t> state = ZDataSymbol::GetAutomaticSequenceState();
    const ZDataSymbol next = ZDataSymbol::NextAutomatic();
    ZDataSymbol::SetAutomaticSequenceState(state);
    ZDataSet loaded(&mContainer);
    loaded.LoadSettings(element);
    EXPECT_EQ(loaded.GetSymbol().GetShape(), next.GetShape());
    EXPECT_EQ(loaded.GetSymbol().GetColor(), next.GetColor());

    // A measurement with a preferred colour shows it unless the data set's own element names a colour.
    mContainer.mPreferred = true;
    QDomDocument preferredDocument;
    QDomElement preferred
        = ElementOf(QStringLiteral("<DataSet><DataSymbol Shape=\"2\" RGBColor=\"4278190335\"/></DataSet>"),
            preferredDocument);
    ZDataSet withPreferred(&mContainer);
    withPreferred.LoadSettings(preferred);
    EXPECT_EQ(withPreferred.GetSymbol().GetShape(), 2);
    // The shape comes from the saved symbol, but its colour 4278190335, which is 0xFF0000FF, gives
    // way to the preferred one.
    EXPECT_EQ(withPreferred.GetSymbol().GetColor(), 0xFF00AA00u);
    // The attribute goes on the data set's element, not on the symbol's. Its presence is what
    // counts: the resulting colour is the symbol's 4278190335 and not 1.
    preferred.setAttribute(ZDataSymbol::RGBColorAttribute, QStringLiteral("1"));
    ZDataSet ownColour(&mContainer);
    ownColour.LoadSettings(preferred);
    EXPECT_EQ(ownColour.GetSymbol().GetColor(), 4278190335u);
}

TEST_F(ZDataSetPersistenceTest, GroupAndSymbolSaveAloneAndLoadOverANewAutomaticSymbol)
{
    ZDataSet saved(QUuid::createUuid(), 42u, 1, false, 1, MakeCache({}), MakeCache({}), &mContainer);
    ZDataSymbol symbol;
    symbol.Set(5, 64, 0xFF010203u);
    saved.SetSymbol(symbol);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Time"));
    document.appendChild(element);
    saved.SaveGroupAndSymbol(element);
    // One attribute shows that the id, the name and the other settings are left out of this short
    // form.
    EXPECT_EQ(element.attributes().count(), 1);
    EXPECT_EQ(element.attribute(DataSetElementNames::DataGroupNumber), QStringLiteral("42"));
    EXPECT_EQ(ChildNames(element), QStringList { DataSetElementNames::DataSymbol });

    ZDataSet loaded(&mContainer);
    loaded.LoadGroupAndSymbol(element);
    EXPECT_EQ(loaded.GetDataGroupNumber(), 42u);
    EXPECT_EQ(loaded.GetSymbol().GetShape(), 5);
    EXPECT_EQ(loaded.GetSymbol().GetColor(), 0xFF010203u);

    // Only the shape saved: the colour comes from the next automatic symbol, even over an existing one.
    QDomDocument shapeDocument;
    QDomElement shapeOnly = ElementOf(
        QStringLiteral("<Time DataGroupNumber=\"3\"><DataSymbol Shape=\"1\"/></Time>"), shapeDocument);
    // Looks ahead in the sequence and puts it back, so that the load takes the symbol recorded in
    // next.
    const QPair<int32_t, int32_t> state = ZDataSymbol::GetAutomaticSequenceState();
    const ZDataSymbol next = ZDataSymbol::NextAutomatic();
    ZDataSymbol::SetAutomaticSequenceState(state);
    // The data set still holds shape 5 and colour 0xFF010203 from the load above. The colour has
    // to be replaced by the automatic one, not kept, although the element names no colour.
    loaded.LoadGroupAndSymbol(shapeOnly);
    EXPECT_EQ(loaded.GetDataGroupNumber(), 3u);
    EXPECT_EQ(loaded.GetSymbol().GetShape(), 1);
    EXPECT_EQ(loaded.GetSymbol().GetColor(), next.GetColor());
}
} // namespace
