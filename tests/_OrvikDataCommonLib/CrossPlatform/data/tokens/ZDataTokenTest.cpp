/*
 * Checks that tokens survive drag data, byte arrays and DOM elements, that damaged input changes
 * nothing, and that symbols are handed out to runs in a fixed cycle. The symbol sequence and the
 * run-to-symbol table are static state of ZDataSymbol shared by the tests, so each test that uses
 * them starts with InitAutomaticColors and ResetAutomaticSequence. Reading the next symbol
 * advances the sequence; saving its state first and restoring it afterwards is how the tests look
 * ahead.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QDataStream>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMimeData>
#include <QSet>
#include <QVector>
#include <gtest/gtest.h>

namespace {
ZDataToken SampleToken()
{
    ZDataToken token;
    token.SetEUID(QUuid::createUuid());
    token.SetDataSetID(QUuid::createUuid());
    token.SetDataSourceType(1000);
    token.SetUnitType(1280);
    return token;
}

TEST(ZDataTokenTest, TravelsThroughClipboardBytesAndDocument)
{
    const ZDataToken token = SampleToken();
    ASSERT_EQ(token.GetUnitType(), -1); // -1 is compatible with nothing: the unit stays
    ZDataToken withUnit = token;

    QMimeData mime;
    withUnit.WriteToMimeData(mime);
    ZDataToken fromMime(mime);
    EXPECT_EQ(fromMime, withUnit);
    EXPECT_TRUE(ZDataToken::CanDecodeMeasurement(mime));

    QMimeData altOnly;
    withUnit.WriteToMimeDataAlt(altOnly);
    ZDataToken untouched;
    // The two formats are separate entries in the mime data: the first reader does not fall back
    // to the other one, and its failure leaves a default token.
    EXPECT_FALSE(untouched.ReadFromMimeData(altOnly));
    EXPECT_EQ(untouched, ZDataToken());
    EXPECT_TRUE(untouched.ReadFromMimeDataAlt(altOnly));
    EXPECT_EQ(untouched, withUnit);

    EXPECT_EQ(ZDataToken(withUnit.ToByteArray()), withUnit);
    EXPECT_EQ(ZDataToken(QByteArray()), ZDataToken());

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Token"));
    withUnit.Save(element);
    ZDataToken loaded;
    loaded.Load(element);
    EXPECT_EQ(loaded, withUnit);
    // A missing unit attribute loads as 0, not as the -1 of a new token.
    element.removeAttribute(QStringLiteral("TokenUnitType"));
    loaded.Load(element);
    EXPECT_EQ(loaded.GetUnitType(), 0);

    const ZDataToken source = withUnit.GetSourceToken();
    EXPECT_TRUE(source.GetDataSetID().isNull());
    EXPECT_EQ(source.GetEUID(), withUnit.GetEUID());
}

TEST(ZDataTokenTest, DamagedDragDataLeavesTheTokenAsItWas)
{
    ZDataToken measurement = SampleToken();
    QMimeData written;
    measurement.WriteToMimeData(written);
    const QByteArray whole = written.data(ZDataToken::MimeFormat);
    // In the drag form the type is followed by an identifier with its byte length in front:
    // 000003e8 is 1000, then 00000007 claims 7 bytes, an odd number that 16-bit characters cannot
    // fill. 7ffffffe is even but claims 2147483646 bytes where 64 follow, so that case fails on
    // the bound and not on the parity.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "type only", whole.left(4) },
        { "cut inside the first identifier", whole.left(20) },
        { "cut before the unit", whole.left(whole.size() - 2) },
        { "odd identifier length", QByteArray::fromHex("000003e800000007") + QByteArray(7, 'a') },
        { "identifier longer than the data", QByteArray::fromHex("000003e87ffffffe") + QByteArray(64, 'a') },
        { "a token followed by more than a token's room", whole + QByteArray(ZDataToken::MaxMimeBytes, 'a') },
    };
    for (const auto& c : cases) {
        QMimeData mime;
        mime.setData(ZDataToken::MimeFormat, c.bytes);
        mime.setData(ZDataToken::MimeFormatAlt, c.bytes);
        // SampleToken makes new identifiers on each call, so a partly applied read would show up
        // as a difference from before.
        const ZDataToken before = SampleToken();
        ZDataToken token = before;
        EXPECT_FALSE(token.ReadFromMimeData(mime)) << c.name;
        EXPECT_FALSE(token.ReadFromMimeDataAlt(mime)) << c.name;
        EXPECT_EQ(token, before) << c.name;
        EXPECT_FALSE(ZDataToken::CanDecodeMeasurement(mime)) << c.name;
    }
}

TEST(ZDataTokenTest, TheFourFieldsGivenMakeTheTokenTheirByteFormMakes)
{
    const QUuid euid = QUuid::createUuid();
    const QUuid dataSet = QUuid::createUuid();
    const struct
    {
        QUuid euid;
        QUuid dataSet;
        int32_t type;
        int32_t unit;
    } cases[] = {
        { euid, dataSet, 1000, 1280 },
        { euid, QUuid(), 1002, -1 }, // a source's own token: no data set, a unit SetUnitType refuses
        { QUuid(), QUuid(), 0, -1 },
        { euid, dataSet, -7, 0x7fffffff },
    };
    for (const auto& c : cases) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The byte form is the type, the two identifiers and the unit in that order: 4 + 16 + 16 +
        // 4 = 40 bytes.
        stream << qint32(c.type) << c.euid << c.dataSet << qint32(c.unit);
        const ZDataToken token(c.euid, c.dataSet, c.type, c.unit);
        EXPECT_EQ(token, ZDataToken(bytes)) << c.type;
        EXPECT_EQ(token.ToByteArray(), bytes) << c.type;
        EXPECT_EQ(token.GetUnitType(), c.unit) << c.type;
        // The row index is not part of the bytes and starts at -1.
        EXPECT_EQ(token.GetRowIndex(), -1) << c.type;
    }
    EXPECT_EQ(ZDataToken(QUuid(), QUuid(), 0, -1), ZDataToken::Null());
}

TEST(ZDataTokenTest, UnitChangesOnlyWithinCompatibleUnits)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Token"));
    // Loading sets the unit without the compatibility check, which gives the token a first unit
    // that SetUnitType can compare with. From 1280 it accepts 1281, then refuses 256 and keeps
    // 1281.
    element.setAttribute(QStringLiteral("TokenUnitType"), 1280);
    ZDataToken token;
    token.Load(element);
    EXPECT_TRUE(token.SetUnitType(1281));
    EXPECT_FALSE(token.SetUnitType(256));
    EXPECT_EQ(token.GetUnitType(), 1281);
    EXPECT_TRUE(token.SetUnitType(1281));
}

TEST(ZDataSymbolTest, AutomaticSequenceCyclesShapesAndColoursIndependently)
{
    ZDataSymbol::InitAutomaticColors();
    ZDataSymbol::ResetAutomaticSequence();
    for (int i = 0; i < 51; ++i) {
        const ZDataSymbol symbol = ZDataSymbol::NextAutomatic();
        EXPECT_EQ(symbol.GetShape(), i % 9) << i;
        EXPECT_EQ(symbol.GetColorIndex(), i) << i;
    }
    // There are 51 colours and 9 shapes. Call number 52 is back at colour 0 while the shape goes
    // on to 51 % 9 = 6.
    const ZDataSymbol wrapped = ZDataSymbol::NextAutomatic();
    EXPECT_EQ(wrapped.GetColorIndex(), 0);
    EXPECT_EQ(wrapped.GetColor(), 0xFF7F00FFu);
    EXPECT_EQ(wrapped.GetShape(), 51 % 9);

    const auto state = ZDataSymbol::GetAutomaticSequenceState();
    const ZDataSymbol next = ZDataSymbol::NextAutomatic();
    ZDataSymbol::SetAutomaticSequenceState(state);
    EXPECT_EQ(ZDataSymbol::NextAutomatic(), next);

    ZDataSymbol symbol = next;
    // Setting the colour it already has keeps the palette index; a colour outside the palette
    // gives -1.
    symbol.SetColor(symbol.GetColor());
    EXPECT_EQ(symbol.GetColorIndex(), next.GetColorIndex());
    symbol.SetColor(0xFF123456u);
    EXPECT_EQ(symbol.GetColorIndex(), -1);
}

// The data of one run share its symbol; a new run takes the next automatic symbol that no run has (a
// run read from a file may hold the one the sequence comes to next); data for every run keeps one
// fixed symbol, through resets, that no run is given; a reset forgets the runs.
TEST(ZDataSymbolTest, ARunsDataShareItsSymbolAndANewRunTakesOneNoRunHas)
{
    ZDataSymbol::InitAutomaticColors();
    ZDataSymbol::ResetAutomaticSequence();
    const QUuid first = QUuid::createUuid();
    const ZDataSymbol firstSymbol = ZDataSymbol::OfRun(first);
    EXPECT_EQ(firstSymbol.GetShape(), 0);
    EXPECT_EQ(firstSymbol.GetColorIndex(), 0);
    EXPECT_EQ(ZDataSymbol::OfRun(first), firstSymbol);

    const auto state = ZDataSymbol::GetAutomaticSequenceState();
    const ZDataSymbol comingNext = ZDataSymbol::NextAutomatic();
    ZDataSymbol::SetAutomaticSequenceState(state);
    ZDataSymbol::SetRunSymbol(QUuid::createUuid(), comingNext);
    const ZDataSymbol newRun = ZDataSymbol::OfRun(QUuid::createUuid());
    EXPECT_FALSE(newRun == comingNext);
    EXPECT_FALSE(newRun == firstSymbol);

    const QUuid allRuns = QUuid::createUuid();
    ZDataSymbol::KeepAllRunsSymbol(allRuns);
    EXPECT_EQ(ZDataSymbol::OfRun(allRuns), ZDataSymbol::AllRunsSymbol());
    ZDataSymbol::SetRunSymbol(allRuns, firstSymbol);
    ZDataSymbol::ResetAutomaticSequence();
    EXPECT_EQ(ZDataSymbol::OfRun(allRuns), ZDataSymbol::AllRunsSymbol());
    for (int run = 0; run < 153; ++run)
        EXPECT_FALSE(ZDataSymbol::NextAutomatic() == ZDataSymbol::AllRunsSymbol()) << run;

    ZDataSymbol::ResetAutomaticSequence();
    EXPECT_EQ(ZDataSymbol::OfRun(first), firstSymbol) << "the reset run takes the first symbol again";
    // Index 1 was held by the run given comingNext before the reset, so getting it here shows that
    // the reset dropped that claim.
    EXPECT_EQ(ZDataSymbol::OfRun(QUuid::createUuid()).GetColorIndex(), 1);
}

// The sequence comes round after 153 symbols. A run given another symbol frees the one it had for the
// next new run; past that (a class of hundreds of runs) new runs still come at once and share symbols.
TEST(ZDataSymbolTest, ARunGivenAnotherSymbolFreesItsOwnAndRunsPastTheSequenceStillCome)
{
    // Shape and colour repeat together after the least common multiple of 9 and 51: 9 = 3 * 3 and
    // 51 = 3 * 17, so 3 * 3 * 17 = 153.
    constexpr int Sequence = 153;
    ZDataSymbol::InitAutomaticColors();
    ZDataSymbol::ResetAutomaticSequence();
    QVector<QUuid> runs;
    QSet<QPair<int, uint>> seen;
    for (int run = 0; run < Sequence; ++run) {
        runs.append(QUuid::createUuid());
        const ZDataSymbol symbol = ZDataSymbol::OfRun(runs.last());
        EXPECT_FALSE(seen.contains(qMakePair(int(symbol.GetShape()), uint(symbol.GetColor())))) << run;
        seen.insert(qMakePair(int(symbol.GetShape()), uint(symbol.GetColor())));
    }
    const ZDataSymbol firstSymbol = ZDataSymbol::OfRun(runs.first());
    // The first run moves to a colour outside the palette, so no other run's symbol is touched.
    // The sequence has just come round to its start, where the freed symbol is the next one and
    // the other 152 are still taken.
    ZDataSymbol other;
    other.Set(3, ZDataSymbol::DefaultSize, 0xFF123456u);
    ZDataSymbol::SetRunSymbol(runs.first(), other);
    EXPECT_EQ(ZDataSymbol::OfRun(QUuid::createUuid()), firstSymbol) << "the symbol the run gave up is free";

    QElapsedTimer clock;
    clock.start();
    // These 3060 new runs find all 153 symbols taken. The time limit catches a search whose cost
    // grows with the number of runs at each symbol tried.
    for (int run = 0; run < 20 * Sequence; ++run)
        ZDataSymbol::OfRun(QUuid::createUuid());
    EXPECT_LT(clock.elapsed(), 2000) << "each new run scanned every run's symbol at each try";
    // The static table would otherwise keep over 3000 runs for whatever test follows.
    ZDataSymbol::ResetAutomaticSequence();
}

TEST(ZDataSymbolTest, OlderColourChildWinsOverTheColourAttribute)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSymbol"));
    element.setAttribute(QStringLiteral("Shape"), 3);
    // 255 is 0x000000FF. The child's A 255, R 1, G 2, B 3 pack into 0xFF010203, so the result
    // tells which source was used.
    element.setAttribute(QStringLiteral("RGBColor"), 255u);
    QDomElement color = document.createElement(QStringLiteral("Color"));
    color.setAttribute(QStringLiteral("A"), 255);
    color.setAttribute(QStringLiteral("R"), 1);
    color.setAttribute(QStringLiteral("G"), 2);
    color.setAttribute(QStringLiteral("B"), 3);
    element.appendChild(color);
    ZDataSymbol symbol;
    symbol.Load(element);
    EXPECT_EQ(symbol.GetShape(), 3);
    EXPECT_EQ(symbol.GetColor(), 0xFF010203u);
}
} // namespace
