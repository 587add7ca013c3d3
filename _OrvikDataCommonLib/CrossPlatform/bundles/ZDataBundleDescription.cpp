/*
 * Turns a bundle and the processing chain behind each input into a tree of labelled nodes, and can
 * write that tree as XML. DescribeBundle does the walk: it adds a node for the bundle, follows
 * each input upstream through its adapters to the data set, and goes on into another bundle where
 * a data set is calculated. It reports to the IBundleDescriptionTree interface alone, so the same
 * walk can serve other tree builders. The XML entry points collect the nodes in a temporary
 * XmlDescriptionTree and write it once the walk is done.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZFrameAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedStringValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataSlidingWindowAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewFixedLengthAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/IBundleDescriptionTree.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QLocale>
#include <QXmlStreamWriter>

#include <vector>

namespace {
// A case label in DescribeAdapter beside the ZDataAdapter type constants, so its value must differ
// from theirs or the switch does not compile.
constexpr int32_t DescribedCalculationArgument = 1005;
// For an id in QUuid's text form this keeps the opening brace, eight hex digits and the first
// hyphen: enough to recognize an id, not to guarantee that it is unique.
constexpr int IdPrefixLength = 10;

// Gives bare hexadecimal without 0x, which the callers' texts add. Equal addresses let a reader
// match nodes for the same object within one description.
QString Address(const void* pointer)
{
    return QString::number(quintptr(pointer), 16);
}

QString DescribeOffset(double offset)
{
    // QString::number prints a minus but no plus, so the plus is added here: 2.5 gives +2.5 and 0
    // gives +0.
    if (offset >= 0.0)
        return QLatin1Char('+') + QString::number(offset, 'g', QLocale::FloatingPointShortest);
    return QString::number(offset, 'g', 6);
}

QString DescribeQuickCalculation(int32_t kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("q²");
    case 2:
        return QStringLiteral("q³");
    case 3:
        return QStringLiteral("√ q");
    case 4:
        return QStringLiteral("1/q");
    case 5:
        return QStringLiteral("1/q²");
    case 6:
        return QStringLiteral("-q");
    case 7:
        return QStringLiteral("ln(q)");
    default:
        return QStringLiteral("QC?");
    }
}

// The text and node kind of one element of an input's chain other than the input and its data set.
void DescribeAdapter(ZDataAdapter& adapter, ZDataInput& input, QString& text, uint8_t& kind)
{
    using Tree = IBundleDescriptionTree;
    const int index = input.GetInputIndex();
    switch (adapter.GetAdapterType()) {
    case ZDataAdapter::TypeConstant:
        text = QStringLiteral("Const%1").arg(index);
        kind = Tree::BundleNode;
        return;
    case ZDataAdapter::TypeSelection:
        text = QStringLiteral("sel");
        kind = Tree::SelectionNode;
        return;
    case ZDataAdapter::TypeUnitConverter:
        // The type code alone does not prove the class, so the cast is checked and a short label
        // is used if it fails. Otherwise the text names both units, in the form source->target.
        if (auto* converter = dynamic_cast<ZUnitConverterAdapter*>(&adapter))
            text = ZDataBundle::DescribeUnitConversion(*converter, input.GetDataSource(), true) + "->"
                + ZDataBundle::DescribeUnitConversion(*converter, input.GetDataSource(), false);
        else
            text = QStringLiteral("uc");
        kind = Tree::UnitConverterNode;
        return;
    case DescribedCalculationArgument:
        text = QStringLiteral("CA%1").arg(index);
        kind = Tree::ArgumentNode;
        return;
    case ZDataAdapter::TypeQuickCalc: {
        auto* calculation = dynamic_cast<ZQuickCalcAdapter*>(&adapter);
        text = DescribeQuickCalculation(calculation ? calculation->GetKind() : 0);
        kind = Tree::QuickCalculationNode;
        return;
    }
    // Both offset types share one text and differ only in node kind. A failed cast reads as an
    // offset of 0, shown as +0.
    case ZDataAdapter::TypeOffset:
    case ZDataAdapter::TypeOffset2: {
        auto* offset = dynamic_cast<ZAdapterOffset*>(&adapter);
        text = DescribeOffset(offset ? offset->GetOffset() : 0.0);
        kind
            = adapter.GetAdapterType() == ZDataAdapter::TypeOffset ? Tree::SelectionNode : Tree::ArgumentNode;
        return;
    }
    case ZDataAdapter::TypeConditionTester:
        text = QStringLiteral("Start Stop Condition");
        kind = Tree::SelectionNode;
        return;
    case ZDataAdapter::TypeSoftTrigger:
        text = QStringLiteral("Soft Triger");
        kind = Tree::SelectionNode;
        return;
    case ZDataAdapter::TypeSmooth: {
        auto* smoothing = dynamic_cast<ZSmoothAdapter*>(&adapter);
        text = QStringLiteral("smooth(%1)").arg(smoothing ? smoothing->GetSmoothingCount() : 0);
        kind = Tree::ArgumentNode;
        return;
    }
    case ZDataAdapter::TypeFrame: {
        auto* frame = dynamic_cast<ZFrameAdapter*>(&adapter);
        text = frame && frame->IsRelativeToFrameTime() ? QStringLiteral("Frame*") : QStringLiteral("Frame.");
        kind = Tree::BundleNode;
        return;
    }
    default:
        break;
    }
    // The preview adapters are told apart by class rather than by type code. If none matches, text
    // keeps what the caller passed in, which is empty when DescribeBundle calls.
    kind = Tree::OtherNode;
    if (auto* fixed = dynamic_cast<ZPreviewDataFixedValueAdapter*>(&adapter))
        text = QStringLiteral("PreviewFixedValue\nValue=%1,size=%2")
                   .arg(QString::number(fixed->GetFixedValue().GetValue()))
                   .arg(fixed->GetTotal());
    else if (auto* fixedText = dynamic_cast<ZPreviewDataFixedStringValueAdapter*>(&adapter))
        text = QStringLiteral("PreviewFixedStringValue\nValue=%1,size=%2")
                   .arg(fixedText->GetFixedText().GetText())
                   .arg(fixedText->GetTotal());
    else if (auto* sliding = dynamic_cast<ZPreviewDataSlidingWindowAdapter*>(&adapter))
        text = QStringLiteral("PreviewSlidingWindow\nOffset=%1,size=%2")
                   .arg(sliding->GetOffset())
                   .arg(sliding->GetTotal());
    else if (auto* length = dynamic_cast<ZPreviewFixedLengthAdapter*>(&adapter))
        text = QStringLiteral("PreviewFixedLength\nOffset=%1,size=%2")
                   .arg(QString::number(length->GetOffset()))
                   .arg(length->GetLength());
}

// The tree the described XML form is written from.
class XmlDescriptionTree final : public IBundleDescriptionTree
{
public:
    // Returns the node's position in mNodes as its handle. Handles stay valid as the vector grows,
    // which pointers into it would not. A parent other than NoNode must be a handle returned
    // earlier, since it is used as an index unchecked.
    int AddNode(uint32_t level, uint8_t kind, const QString& text, int parent) override
    {
        const int node = int(mNodes.size());
        mNodes.push_back({ level, kind, text, 0, false, {} });
        if (parent == NoNode)
            mRoots.push_back(node);
        else
            mNodes[size_t(parent)].mChildren.push_back(node);
        return node;
    }
    void SetNodeValue(int node, int value) override
    {
        mNodes[size_t(node)].mValue = value;
        // Keeps a value that was set to 0 apart from no value; WriteNode leaves out the Value
        // attribute in the second case.
        mNodes[size_t(node)].mHasValue = true;
    }
    // Writes only Node elements, no document start or end, so the owner of the writer decides what
    // surrounds them. An empty tree writes nothing.
    void Write(QXmlStreamWriter& writer) const
    {
        for (const int root : mRoots)
            WriteNode(writer, root);
    }

private:
    struct XmlNode
    {
        uint32_t mLevel;
        uint8_t mKind;
        QString mText;
        int mValue;
        bool mHasValue;
        std::vector<int> mChildren;
    };
    void WriteNode(QXmlStreamWriter& writer, int index) const
    {
        const XmlNode& node = mNodes[size_t(index)];
        writer.writeStartElement(QStringLiteral("Node"));
        // QXmlStreamWriter takes attributes only directly after the start tag, so they must be
        // written before the first child.
        writer.writeAttribute(QStringLiteral("Level"), QString::number(node.mLevel));
        writer.writeAttribute(QStringLiteral("Kind"), QString::number(node.mKind));
        if (node.mHasValue)
            writer.writeAttribute(QStringLiteral("Value"), QString::number(node.mValue));
        writer.writeAttribute(QStringLiteral("Text"), node.mText);
        for (const int child : node.mChildren)
            WriteNode(writer, child);
        writer.writeEndElement();
    }

    std::vector<XmlNode> mNodes;
    std::vector<int> mRoots;
};
} // namespace

QString ZDataBundle::DescribeUnitConversion(
    ZUnitConverterAdapter& converter, ZData::IDataSource* source, bool sourceSide)
{
    const int32_t unit = sourceSide ? converter.GetSourceUnit() : converter.GetTargetUnit();
    // For TextUnit the name comes from the data source, in brackets; a null source gives [].
    if (unit == UnitCodes::TextUnit)
        return QStringLiteral("[%1]").arg(source ? source->GetUnitName() : QString());
    const QString name = ZHWResourceInfo::Instance().GetUnitName(unit);
    return name.isEmpty() ? GetUnitCodeName(unit) : name;
}

void ZDataBundle::DescribeBundleTree(IBundleDescriptionTree& tree, int value)
{
    DescribeBundle(tree, IBundleDescriptionTree::NoNode, 0, value);
}

void ZDataBundle::DescribeBundleSet(
    IBundleDescriptionTree& tree, const QList<ZData::IDataBundle*>& bundles, const QList<int>& values)
{
    // Without this check an empty list would still leave a lone BundleSet node.
    if (bundles.isEmpty())
        return;
    const int root = tree.AddNode(
        0, IBundleDescriptionTree::DataSetNode, QStringLiteral("BundleSet"), IBundleDescriptionTree::NoNode);
    if (root == IBundleDescriptionTree::NoNode)
        return;
    for (int index = 0; index < bundles.size(); ++index) {
        // Null entries and bundles of other classes fail the cast and are skipped. The index still
        // advances, so values stay paired by position, and a short values list yields 0: with
        // three bundles and two values the third gets 0.
        if (auto* bundle = dynamic_cast<ZDataBundle*>(bundles.at(index)))
            bundle->DescribeBundle(tree, root, 1, values.value(index));
    }
}

// The level counts depth from the root. For a bundle at level 0 the input is at 1, an adapter
// upstream of it at 2, the data set behind that at 3, and the bundle it is calculated from at 4.
void ZDataBundle::DescribeBundle(IBundleDescriptionTree& tree, int parent, uint32_t level, int value)
{
    const QString text = QStringLiteral("Bundle(0x%1)\nAligned:%2")
                             .arg(Address(this), ZData::AlignmentModeName(mEffectiveAlignmentMode))
        + QStringLiteral("\nlast index=%1").arg(mLastAlignedRow);
    const int bundleNode = tree.AddNode(level, IBundleDescriptionTree::BundleNode, text, parent);
    if (bundleNode != IBundleDescriptionTree::NoNode)
        tree.SetNodeValue(bundleNode, value);
    for (ZDataInput* input : qAsConst(mInputs)) {
        // Each input starts a new chain under the bundle node; this handle then moves to the node
        // just added, so a chain becomes nested nodes rather than siblings.
        int above = bundleNode;
        uint32_t depth = level + 1;
        for (ZDataAdapter* element = input; element; element = element->GetUpstream(), ++depth) {
            QString elementText;
            uint8_t kind = IBundleDescriptionTree::OtherNode;
            ZData::IDataInfo* dataSet = nullptr;
            if (element == input) {
                elementText
                    = QStringLiteral("Input %1(0x%2)").arg(input->GetInputIndex()).arg(Address(input));
                if (ZData::IDataSource* source = input->GetDataSource())
                    elementText += QStringLiteral("\n%1\n").arg(source->GetLongName())
                        + source->GetEUID().toString().left(IdPrefixLength);
                kind = IBundleDescriptionTree::InputNode;
            } else if (element->GetAdapterType() == ZDataAdapter::TypeDataSet) {
                dataSet = element->GetDataInfo();
                // No data info leaves only the input index, and a data set without a measurement
                // shows its name alone. The full case adds address, id prefix, data group and the
                // element's count. Name and address are filled in by one arg call, so a %2 inside
                // the name is not replaced.
                if (!dataSet)
                    elementText = QStringLiteral("DS%1").arg(input->GetInputIndex());
                else if (!dataSet->GetMeasurement())
                    elementText = dataSet->GetName();
                else
                    elementText = QStringLiteral("%1 (0x%2)").arg(dataSet->GetName(), Address(dataSet))
                        + QStringLiteral("\n%1/%2:%3")
                              .arg(dataSet->GetID().toString().left(IdPrefixLength))
                              .arg(dataSet->GetDataGroup())
                              .arg(dataSet->GetDataGroupNumber())
                        + QStringLiteral("\n%1").arg(element->GetCount());
                kind = IBundleDescriptionTree::DataSetNode;
            } else {
                DescribeAdapter(*element, *input, elementText, kind);
            }
            const int node = tree.AddNode(depth, kind, elementText, above);
            // Of the nodes in a chain only the input's own gets a value here: the colour of its
            // symbol, when it has data info.
            if (node != IBundleDescriptionTree::NoNode && element == input && input->GetDataInfo())
                tree.SetNodeValue(node, int(input->GetDataInfo()->GetSymbol().GetColor()));
            // A calculated column shows the bundle it is computed from.
            auto* calculation
                = dataSet ? dynamic_cast<ZCalculationMeasurement*>(dataSet->GetMeasurement()) : nullptr;
            if (auto* computed = calculation
                    ? dynamic_cast<ZDataBundle*>(calculation->GetRunBundle(dataSet->GetID()))
                    : nullptr) {
                // A calculation that runs on this very bundle is not described again, as that
                // would recurse without end. Nested bundles carry -1 instead of the caller's
                // value.
                if (computed != this)
                    computed->DescribeBundle(tree, node, depth + 1, -1);
            }
            above = node;
        }
    }
}

// The described form: the tree above, as XML.

void ZDataBundle::DescribeToXml(QXmlStreamWriter& writer, int flags)
{
    // The flags end up as the Value attribute of the bundle's node and do not change what is
    // described.
    XmlDescriptionTree tree;
    DescribeBundleTree(tree, flags);
    tree.Write(writer);
}

void ZDataBundle::DescribeBundlesToXml(
    QXmlStreamWriter& writer, const QList<ZData::IDataBundle*>& bundles, const QList<int>& flags)
{
    // One tree holds the whole set, so the output is a single BundleSet node with the bundles
    // inside it, or nothing for an empty list.
    XmlDescriptionTree tree;
    DescribeBundleSet(tree, bundles, flags);
    tree.Write(writer);
}
