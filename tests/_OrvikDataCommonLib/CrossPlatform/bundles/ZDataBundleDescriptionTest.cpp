/*
 * Checks the text tree that a two-input bundle writes about itself, by handing it a recording tree
 * and comparing the record with a golden text. The recorder turns node and value calls into lines
 * and keeps the parent index of a node beside its line, so wording and nesting are checked apart.
 * The test first describes the bundle without inputs, then adds runs, units and adapters and
 * describes it again. The same bundle then goes to a tree that refuses input nodes, to XML and
 * into a set, so the later expectations rest on the inputs set up before.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/bundles/BundleRunTest.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/IBundleDescriptionTree.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QStringList>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

namespace {
// Every node as "level kind [value] text" with the text's line breaks shown as "|", in the order
// added, each under its parent's line; a tree that refuses the nodes of some kind.
class RecordingTree : public IBundleDescriptionTree
{
public:
    int AddNode(uint32_t level, uint8_t kind, const QString& text, int parent) override
    {
        mParents.push_back(parent);
        // The text goes in last, so a percent sign with a digit inside it is not taken for a
        // placeholder. It is copied first because replace changes a string in place.
        mLines << QStringLiteral("%1 %2 %3").arg(level).arg(kind).arg(QString(text).replace('\n', '|'));
        // A node's id is its index in mLines. A refused node is still recorded and uses up an
        // index, but the caller gets NoNode instead.
        return kind == mRefusedKind ? NoNode : mLines.size() - 1;
    }
    void SetNodeValue(int node, int value) override
    {
        // On failure ASSERT_NE leaves this function, so NoNode is not used as an index below.
        ASSERT_NE(node, NoNode);
        mLines[node] += QStringLiteral(" =%1").arg(value);
    }

    QStringList mLines;
    std::vector<int> mParents;
    // No uint8_t kind equals -1, so by default nothing is refused.
    int mRefusedKind = -1;
};

QString Hex(const void* pointer)
{
    return QString::number(quintptr(pointer), 16);
}

class ZDataBundleDescriptionTest : public BundleRunTest
{
protected:
};
} // namespace

TEST_F(ZDataBundleDescriptionTest, ATwoInputBundleDescribesEachChainDownToItsDataSet)
{
    RecordingTree empty;
    mBundle->DescribeBundleTree(empty, 4);
    EXPECT_EQ(empty.mLines,
        QStringList {
            QStringLiteral("0 1 Bundle(0x%1)|Aligned:Index|last index=-1 =4").arg(Hex(mBundle.get())) });

    mSource->ApplyGenericTypeAndUnit(mSource->GetGenericType(), 0x100, true, false, 0);
    const ZDataToken first = NewRun(3);
    const ZDataToken second = NewRun(5);
    ASSERT_EQ(mBundle->AddInput(first), 0);
    ASSERT_EQ(mBundle->AddInput(second), 1);
    ASSERT_EQ(mBundle->SetInputUnit(1, 0x101), int32_t(ZData::NoError));
    using S = ZAdapterSetting;
    ASSERT_TRUE(mBundle->SetInputAdapter(0, S(S::ActionAdd, ZDataAdapter::TypeOffset, -2.5)));
    // Input 1 gets its offset before its smoothing, while the golden text has smooth(7) above
    // +2.5: the chain runs from the adapter added last back to the data set.
    ASSERT_TRUE(mBundle->SetInputAdapter(1, S(S::ActionAdd, ZDataAdapter::TypeOffset, 2.5)));
    ASSERT_TRUE(mBundle->SetInputAdapter(1, S(S::ActionAdd, ZDataAdapter::TypeSmooth, 7u)));
    RecordingTree tree;
    mBundle->DescribeBundleTree(tree, 9);
    // The names in angle brackets stand for addresses, ids and colours known only at run time. The
    // 3 and 5 that end the data set lines are the arguments given to NewRun.
    const QString golden = QStringLiteral("0 1 Bundle(0x<B>)|Aligned:Index|last index=-1 =9\n"
                                          "1 0 Input 0(0x<I0>)|speed|<S> =<C0>\n"
                                          "2 3 -2.5\n"
                                          "3 6 s->s\n"
                                          "4 2 1/1 (0x<D0>)|<ID0>/1:1|3\n"
                                          "1 0 Input 1(0x<I1>)|speed|<S> =<C1>\n"
                                          "2 5 smooth(7)\n"
                                          "3 3 +2.5\n"
                                          "4 6 s->ms\n"
                                          "5 2 1/1 (0x<D1>)|<ID1>/1:1|5");
    ZData::IDataInfo* firstSet = mBundle->GetInputAt(0)->GetDataInfo();
    ZData::IDataInfo* secondSet = mBundle->GetInputAt(1)->GetDataInfo();
    ASSERT_TRUE(firstSet && secondSet);
    const QString expected = QString(golden)
                                 .replace("<B>", Hex(mBundle.get()))
                                 .replace("<I0>", Hex(mBundle->GetInputAt(0)))
                                 .replace("<I1>", Hex(mBundle->GetInputAt(1)))
                                 .replace("<S>", mSource->GetEUID().toString().left(10))
                                 .replace("<C0>", QString::number(firstSet->GetSymbol().GetColor()))
                                 .replace("<C1>", QString::number(secondSet->GetSymbol().GetColor()))
                                 .replace("<D0>", Hex(firstSet))
                                 .replace("<D1>", Hex(secondSet))
                                 .replace("<ID0>", first.GetDataSetID().toString().left(10))
                                 .replace("<ID1>", second.GetDataSetID().toString().left(10));
    EXPECT_EQ(tree.mLines.join('\n'), expected);
    // Each chain hangs below the node added before it; each input below the bundle.
    EXPECT_EQ(tree.mParents, (std::vector<int> { -1, 0, 1, 2, 3, 0, 5, 6, 7, 8 }));

    // A node the tree does not make still parents the rest of its chain, and gets no value.
    RecordingTree refusing;
    refusing.mRefusedKind = IBundleDescriptionTree::InputNode;
    mBundle->DescribeBundleTree(refusing, 9);
    ASSERT_EQ(refusing.mLines.size(), 10);
    EXPECT_FALSE(refusing.mLines.at(1).contains(" ="));
    EXPECT_EQ(refusing.mParents.at(2), -1);

    // The described form writes the same tree, and a set puts each bundle under a root.
    QString xml;
    QXmlStreamWriter writer(&xml);
    mBundle->DescribeToXml(writer, 9);
    EXPECT_TRUE(xml.contains(QStringLiteral("Text=\"smooth(7)\"")));
    EXPECT_EQ(xml.count(QStringLiteral("<Node ")), 10);
    RecordingTree set;
    ZDataBundle::DescribeBundleSet(set, { mBundle.get(), nullptr }, { 3, 4 });
    // Eleven lines are the root and the ten nodes of the one real bundle: the null entry adds
    // none. Under the root the levels move down by one, and the bundle takes the value at its own
    // position, 3.
    ASSERT_EQ(set.mLines.size(), 11);
    EXPECT_EQ(set.mLines.first(), "0 2 BundleSet");
    EXPECT_TRUE(set.mLines.at(1).startsWith("1 1 Bundle(0x")) << set.mLines.at(1).toStdString();
    EXPECT_TRUE(set.mLines.at(1).endsWith(" =3"));
    RecordingTree none;
    ZDataBundle::DescribeBundleSet(none, {}, {});
    EXPECT_TRUE(none.mLines.isEmpty());
}
