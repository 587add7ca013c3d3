#include "hardware/measurements/OrvcodeHeap.h"
#include "hardware/measurements/OrvcodeMachine.h"
#include "tests/support/hardware/OrvcodeMachineRunner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The program's texts live after its code as $t0, $t1, ...; the program leaves its result in T.
class OrvcodeObjects : public ::testing::Test
{
protected:
    quint32 RunWithTexts(const QString& code, const QStringList& texts = {})
    {
        QString text = code + QStringLiteral("\nexit");
        for (int i = 0; i < texts.size(); ++i)
            text += QStringLiteral("\n$t%1 '%2'").arg(i).arg(texts.at(i));
        EXPECT_TRUE(mRunner.Load(text)) << mRunner.mErrors.toStdString();
        mStatus = mRunner.Run();
        return mRunner.mMachine.GetT();
    }
    // Pushes text constant i as a text reference.
    static QString PushText(int i) { return QStringLiteral("pusha t%1\ncallx 200 1\npusht\n").arg(i); }
    float Number(quint32 cell) const { return OrvcodeMachine::ToFloat(cell); }
    // The text of a result; "<none>" when it is no text.
    QString TextOf(quint32 cell) const
    {
        return OrvcodeHeap::IsText(cell) ? QString::fromLatin1(mRunner.TextOf(cell))
                                         : QStringLiteral("<none>");
    }

    OrvcodeMachineRunner mRunner;
    int mStatus = -1;
};

} // namespace

TEST_F(OrvcodeObjects, TextFunctionsGiveTheirTextOrNumber)
{
    const struct
    {
        QString mCode;
        QStringList mTexts;
        QString mText;
        float mNumber;
    } cases[] = {
        { PushText(0) + "callx 202 1", { "abc" }, "<none>", 3 },
        { PushText(0) + PushText(1) + "callx 201 2", { "ab", "cd" }, "abcd", 0 },
        { PushText(0) + "pushi 5\ncallx 201 2", { "ab" }, "<none>", 0 },
        { PushText(0) + PushText(1) + "callx 204 2", { "banana", "an" }, "<none>", 2 },
        { PushText(0) + PushText(1) + "callx 205 2", { "banana", "an" }, "<none>", 4 },
        { PushText(0) + PushText(1) + "callx 204 2", { "banana", "x" }, "<none>", 0 },
        { PushText(0) + PushText(1) + "callx 204 2", { "banana", "ananananan" }, "<none>", -1 },
        { PushText(0) + "pushi 3\ncallx 204 2", { "banana" }, "<none>", -1 },
        { PushText(0) + "pushi 0\npushi 0\npushi 2\npushi 4\ncallx 218 5", { "abcdef" }, "bcd", 0 },
        { PushText(0) + "pushi 0\npushi 3\npushi 2\ncallx 218 4", { "abcdef" }, "bcdef", 0 },
        { PushText(0) + "pushi 1\npushi 3\npushi 0\ncallx 218 4", { "abcdef" }, "f", 0 },
        { PushText(0) + "pushi 3\npushi 2\ncallx 218 3", { "abcdef" }, "<none>", 0 },
        { PushText(0) + "pushi 2\ncallx 206 2", { "abc" }, "b", 0 },
        { PushText(0) + "pushi 0\ncallx 210 2", { "abc" }, "c", 0 },
        // Positions far outside the int range give nothing.
        { PushText(0) + "pushi -3e9\ncallx 206 2", { "abc" }, "<none>", 0 },
        { PushText(0) + "pushi -3e9\ncallx 210 2", { "abc" }, "<none>", 0 },
        { PushText(0) + "pushi 1\npushi 0\npushi -3e9\npushi 3e9\ncallx 218 5", { "abc" }, "<none>", 0 },
        { PushText(0) + "pushi 3\ncallx 210 2", { "abc" }, "<none>", 0 },
        { PushText(0) + "callx 207 1", { "abc" }, "a", 0 },
        { PushText(0) + "callx 208 1", { "abc" }, "c", 0 },
        { PushText(0) + "callx 211 1", { "abc1" }, "ABC1", 0 },
        { PushText(0) + "callx 212 1", { "AbC" }, "abc", 0 },
        { PushText(0) + "callx 213 1", { "hello wORLD" }, "Hello World", 0 },
        { PushText(0) + "callx 214 1", { "  x  " }, "x  ", 0 },
        { PushText(0) + "callx 215 1", { "  x  " }, "  x", 0 },
        { PushText(0) + "callx 216 1", { "   " }, "", 0 },
        { PushText(0) + "callx 211 1", { "" }, "<none>", 0 },
        { PushText(0) + "callx 203 1", { "" }, "<none>", 1 },
        { "pushi 4\ncallx 203 1", {}, "<none>", 1 },
        { "pushi 2\n" + PushText(0) + "pushi 1.5\ncallx 217 3", { "x=" }, "x=1.500000", 0 },
        { "pushi 14\n" + PushText(0) + QString("pushi 1\n").repeated(13) + "callx 217 15", { "x" }, "<none>",
            0 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mCode.toStdString());
        const quint32 t = RunWithTexts(testCase.mCode, testCase.mTexts);
        EXPECT_EQ(mStatus, OrvcodeMachine::Exited);
        EXPECT_EQ(TextOf(t), testCase.mText);
        if (testCase.mText == "<none>")
            EXPECT_EQ(Number(t), testCase.mNumber);
    }
}

TEST_F(OrvcodeObjects, AppendingBeyond255CharactersGivesNothing)
{
    const QString half(128, QLatin1Char('a'));
    EXPECT_EQ(
        TextOf(RunWithTexts(PushText(0) + PushText(1) + "callx 201 2", { half, half.left(127) })).size(),
        255);
    EXPECT_EQ(Number(RunWithTexts(PushText(0) + PushText(1) + "callx 201 2", { half, half })), 0);
    EXPECT_EQ(mStatus, OrvcodeMachine::Exited);
}

TEST_F(OrvcodeObjects, TextConstantsAreNeverCountedOrReclaimed)
{
    RunWithTexts(PushText(0) + "pop v\npushi 0\npop v\nexit\n#v", { "abc" });
    EXPECT_EQ(mRunner.mMachine.Heap().GetGarbageCount(), 0);
    EXPECT_EQ(mRunner.mMachine.Heap().GetFreeHead(), OrvcodeMachine::HeapStart);
}

TEST_F(OrvcodeObjects, ComparisonsOrderTextsAndNeverEquateNaNs)
{
    OrvcodeMachineRunner& runner = mRunner;
    RunWithTexts("exit", { "7", "abc", "abd", "abcd", "", "8x" });
    OrvcodeHeap& heap = runner.mMachine.Heap();
    auto text = [&](const char* name) { return OrvcodeHeap::TextReference(runner.mSymbols.value(name)); };
    const quint32 nan = OrvcodeMachine::FromFloat(std::numeric_limits<float>::quiet_NaN());
    const quint32 list = OrvcodeHeap::ListReference(0x9000);
    const struct
    {
        quint32 mA;
        quint32 mB;
        int mOrder;
    } cases[] = {
        { text("t0"), OrvcodeMachine::FromFloat(7), 0 },
        { text("t5"), OrvcodeMachine::FromFloat(8), 0 },
        { text("t1"), text("t2"), -1 },
        { text("t1"), text("t3"), -1 },
        { text("t3"), text("t1"), 1 },
        { text("t1"), text("t1"), 0 },
        { text("t4"), text("t1"), -1 },
        { text("t1"), text("t4"), 1 },
        { text("t4"), text("t4"), 0 },
        { text("t1"), OrvcodeMachine::FromFloat(1), -1 },
        { nan, OrvcodeMachine::FromFloat(1), -1 },
        { OrvcodeMachine::FromFloat(1), nan, -1 },
        { list, list, -1 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << testCase.mA << " " << testCase.mB);
        EXPECT_EQ(heap.Compare(testCase.mA, testCase.mB), testCase.mOrder);
    }
}

TEST_F(OrvcodeObjects, ListFunctionsKeepTheirItemsInOrder)
{
    const QString tens = "pushi 3\npushi 10\npushi 20\npushi 30\ncallx 101 4\npusht\npop l\n";
    const struct
    {
        QString mCode;
        float mNumber;
    } cases[] = {
        { tens + "push l\npushi 1\npushi 1\ncallx 107 3", 30 },
        { tens + "push l\npushi 0\npushi 1\ncallx 107 3", 10 },
        { tens + "push l\npushi 3\ncallx 107 2", 30 },
        { tens + "push l\npushi 0\npushi 4\ncallx 107 3", 0 },
        { tens + "push l\npushi 1\npushi -3e9\ncallx 107 3", 0 },
        { tens + "push l\npushi 2\ncallx 108 2", 10 },
        { tens + "push l\npushi 2\ncallx 108 2\npush l\npushi 2\ncallx 107 2", 20 },
        { tens + "push l\npushi 2\ncallx 108 2\npush l\ncallx 103 1", 2 },
        { tens + "push l\npushi 20\ncallx 105 2", 2 },
        { tens + "push l\npushi 25\ncallx 106 2", 0 },
        { tens + "push l\npushi 99\npushi 0\npushi 5\ncallx 110 4\npush l\ncallx 103 1", 5 },
        { tens + "push l\npushi 99\npushi 2\ncallx 111 3\npush l\npushi 0\npushi 2\ncallx 107 3", 10 },
        { tens + "push l\npushi 99\npushi 2\ncallx 111 3\npush l\ncallx 103 1", 4 },
        { tens + "push l\npushi 0\ncallx 114 2", 60 },
        { tens + "push l\npushi 1\ncallx 114 2", 10 },
        { tens + "push l\npushi 2\ncallx 114 2", 30 },
        { tens + "push l\npushi 3\ncallx 114 2", 20 },
        { "pushi 3\npushi 1\npushi 2\npushi 3\ncallx 101 4\npusht\npushi 6\ncallx 114 2", 0.8164966f },
        { tens + "push l\npushi 4\ncallx 114 2", 0 },
        { tens + "push l\ncallx 113 1", 0 },
        { "callx 100 0\npusht\ncallx 104 1", 1 },
        { "callx 100 0\npusht\npushi 0\ncallx 114 2", 0 },
        { "callx 100 0\npusht\npushi 4\ncallx 107 2", 0 },
        { "pushi 7\npushi 32\ncallx 102 2\npusht\ncallx 103 1", 32 },
        { "pushi 7\npushi 33\ncallx 102 2", 0 },
        { "pushi 1\ncallx 103 1", 0 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mCode.toStdString());
        const quint32 t = RunWithTexts(testCase.mCode + "\nexit\n#l");
        EXPECT_EQ(mStatus, OrvcodeMachine::Exited);
        EXPECT_NEAR(Number(t), testCase.mNumber, 1e-5);
    }
}

TEST_F(OrvcodeObjects, AFullListTakesNoMoreItems)
{
    const QString full = "pushi 1\npushi 32\ncallx 102 2\npusht\npop l\n";
    EXPECT_EQ(Number(RunWithTexts(full + "push l\npushi 5\npushi 2\ncallx 111 3\nexit\n#l")), 0);
    RunWithTexts(full + "push l\npushi 5\npushi 2\ncallx 111 3\npush l\ncallx 103 1\nexit\n#l");
    EXPECT_EQ(Number(mRunner.mMachine.GetT()), 32);
}

TEST_F(OrvcodeObjects, ATextSplitsIntoItsNonEmptyPieces)
{
    const quint32 list = RunWithTexts(PushText(0) + PushText(1) + "callx 112 2", { "a,,b", "," });
    ASSERT_TRUE(OrvcodeHeap::IsList(list));
    const int address = OrvcodeHeap::AddressOf(list);
    ASSERT_EQ(mRunner.mMachine.ReadByte(address), 2);
    EXPECT_EQ(TextOf(mRunner.mMachine.Read32(address + 2)), "a");
    EXPECT_EQ(TextOf(mRunner.mMachine.Read32(address + 6)), "b");
    EXPECT_EQ(
        Number(RunWithTexts(PushText(0) + PushText(1) + "callx 112 2", { "a<>b<>c", "<>" })) != 0, true);
    EXPECT_EQ(mRunner.mMachine.ReadByte(OrvcodeHeap::AddressOf(mRunner.mMachine.GetT())), 3);
    // Nothing to split, an empty delimiter (which would never move on) or a long one give nothing.
    EXPECT_EQ(Number(RunWithTexts(PushText(0) + PushText(1) + "callx 112 2", { "", "," })), 0);
    EXPECT_EQ(Number(RunWithTexts(PushText(0) + PushText(1) + "callx 112 2", { "a,b", "" })), 0);
    EXPECT_EQ(Number(RunWithTexts(PushText(0) + PushText(1) + "callx 112 2", { "a,b", ",,,,," })), 0);
    EXPECT_EQ(mStatus, OrvcodeMachine::Exited);
}

TEST_F(OrvcodeObjects, StoredTextsAreReclaimedAndUnstoredOnesFillTheHeap)
{
    const QString append = PushText(0) + PushText(1) + "callx 201 2\n";
    RunWithTexts(":l\n" + append + "pusht\npop v\njmp l\n#v", { "abc", "def" });
    EXPECT_EQ(mStatus, OrvcodeMachine::Running);
    RunWithTexts(":l\n" + append + "jmp l", { "abc", "def" });
    EXPECT_EQ(mStatus, OrvcodeMachine::HeapFull);
}

TEST_F(OrvcodeObjects, ListsReleaseTheirItemsWhenReclaimed)
{
    // Every round stores a new list holding a new text in v; the old list and its text go back.
    const QString round = PushText(0) + "callx 212 1\npushi 1\npusht\ncallx 101 2\npusht\npop v\n";
    RunWithTexts(":l\n" + round + "jmp l\n#v", { "ABC" });
    EXPECT_EQ(mStatus, OrvcodeMachine::Running);
}

TEST(OrvcodeHeapCounts, ASaturatedCountKeepsItsBlockAlive)
{
    OrvcodeMachineRunner runner;
    ASSERT_TRUE(runner.LoadImage(QByteArray(1, '\x38')));
    OrvcodeHeap& heap = runner.mMachine.Heap();
    const quint32 text = heap.MakeText("kept");
    for (int i = 0; i < 300; ++i)
        heap.Retain(text);
    for (int i = 0; i < 300; ++i)
        heap.Release(text);
    EXPECT_EQ(heap.GetGarbageCount(), 0);
    const quint32 other = heap.MakeText("other");
    heap.Retain(other);
    heap.Release(other);
    EXPECT_EQ(heap.GetGarbageCount(), 1);
    // Reclaiming frees only the unreferenced one, whose room the next text takes.
    for (int i = 0; i < 12; ++i) {
        const quint32 temporary = heap.MakeText("t");
        heap.Retain(temporary);
        heap.Release(temporary);
    }
    EXPECT_EQ(runner.TextOf(text), QByteArray("kept"));
    EXPECT_LE(heap.GetGarbageCount(), 11);
}
