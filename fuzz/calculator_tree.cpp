// Saved formula trees as an experiment file holds them: each input is read, through the document
// reader's bounds, as an "Expression" element into a fresh front end whose scope 1 sees a repository
// with two sources, under the oldest rules and with the literal texts converted from a decimal comma.
// A tree that reads keeps within the syntax-tree caps and is checked. It is then saved: the saved
// document must be well-formed XML, read back, and save again to exactly the same text.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/SyntaxTreeLimits.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void EnsureRepository()
{
    static const bool made = [] {
        ZDataRepository::CreateInstance();
        // The corpus names them by these EUIDs.
        const char* names[] = { "Voltage", "Current" };
        for (int i = 0; i < 2; ++i) {
            auto* source = new TestDataMeasurement(
                1000, QUuid(QStringLiteral("{5e000000-0000-4000-8000-00000000000%1}").arg(i + 1)));
            source->SetLongName(QString::fromLatin1(names[i]));
            ZDataRepository::Instance()->AddDataSource(source);
        }
        return true;
    }();
    (void)made;
}

int TreeDepth(const ASTNode* node, int& count)
{
    if (!node)
        return 0;
    ++count;
    const int left = HasLeftChild(node) ? TreeDepth(node->left.node, count) : 0;
    const int right = HasRightChild(node) ? TreeDepth(node->right.node, count) : 0;
    return 1 + std::max(left, right);
}

QString Saved(const ASTNode* root)
{
    QDomDocument document;
    QDomElement expression = document.createElement(QStringLiteral("Expression"));
    document.appendChild(expression);
    SaveTree(nullptr, expression, root);
    return document.toString(-1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureRepository();
    QDomDocument document;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!ZXmlDocumentReader::Read(input, 1 << 20, document))
        return 0;
    FormulaFrontEnd frontEnd;
    ASTNode* root = nullptr;
    {
        ZCalcScopeSerializationContext context(&frontEnd.Parser(), 1, 1.0);
        context.SetDecimalMode(true, false);
        context.LoadTree(document.documentElement(), root);
    }
    if (!root)
        return 0;
    int count = 0;
    if (TreeDepth(root, count) > SyntaxTreeLimits::MaxTreeDepth || count > SyntaxTreeLimits::MaxTreeNodes)
        std::abort();
    ASTNode* checked = CloneTree(root);
    ZCalcChecker checker;
    InitChecker(checker);
    ZCalcNodeList inputs;
    ZCalcNodeList calls;
    ZCalcSymbolList undefined;
    CheckExpression(checker, checked, &inputs, &calls, nullptr, &undefined);
    FreeTree(checked);

    const QString first = Saved(root);
    FreeTree(root);
    QXmlStreamReader reader(first);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        std::abort();
    QDomDocument saved;
    if (!saved.setContent(first))
        std::abort();
    ASTNode* again = nullptr;
    {
        ZCalcScopeSerializationContext context(&frontEnd.Parser(), 1, 1.1);
        context.LoadTree(saved.documentElement(), again);
    }
    const QString second = Saved(again);
    FreeTree(again);
    if (second != first)
        std::abort();
    return 0;
}
