// Formula text as people type, paste and import it: each input is parsed in point mode and in comma mode
// by a fresh front end and scanned once more into the token list, as after a failed parse. A tree the
// parser accepts keeps within the syntax-tree caps.
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/SyntaxTreeLimits.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Depth of the tree; nodes counted into count.
int MeasureTree(const ASTNode* node, int& count)
{
    if (!node)
        return 0;
    ++count;
    const int left = HasLeftChild(node) ? MeasureTree(node->left.node, count) : 0;
    const int right = HasRightChild(node) ? MeasureTree(node->right.node, count) : 0;
    return 1 + std::max(left, right);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const bool decimalComma : { false, true }) {
        FormulaFrontEnd frontEnd(decimalComma);
        frontEnd.Parse(text);
        int count = 0;
        if (MeasureTree(frontEnd.Tree(), count) > SyntaxTreeLimits::MaxTreeDepth
            || count > SyntaxTreeLimits::MaxTreeNodes)
            std::abort();
        frontEnd.ScanTokens(text);
    }
    return 0;
}
