/*
 * Reduces a parsed formula to a sum of free parameters times functions of x, or refuses it when a
 * free parameter enters in some other way. LinearTermsOf packs the values and the free flags into
 * a LinearContext and starts LinearFormOf, which works bottom-up and hands references, products
 * and powers to helpers. A step returns a LinearForm, or nullopt, which travels straight up and
 * turns into false. Only at the end is the form flattened into the caller's terms.
 */
#include "calculator/tree/LinearTerms.h"

#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"

#include <cmath>
#include <map>
#include <optional>

namespace {

using Term = ZCalculationSupport::IUserCurveFitExpression::LinearTerm;

// A function of x alone: a polynomial with whole powers, or one the tree gives no closer form of.
struct LinearXPart
{
    // With this flag set, mPowers is empty and means nothing; with it clear, an empty mPowers is
    // the zero function.
    bool mGeneral = false;
    std::map<int, double> mPowers;
};

// Σ over the keys of parameter · part, the key −1 standing for the part free of the free parameters.
using LinearForm = std::map<int, LinearXPart>;

// Powers beyond this are taken as general functions: the design's columns would not hold them.
constexpr int LinearHighestPower = 64;

struct LinearContext
{
    // References to the caller's vectors, so a context must not outlive the LinearTermsOf call
    // that builds it.
    const std::vector<double>& mValues;
    const std::vector<bool>& mFree;
};

LinearXPart LinearNumber(double value)
{
    LinearXPart part;
    part.mPowers[0] = value;
    return part;
}

LinearXPart LinearGeneral()
{
    LinearXPart part;
    part.mGeneral = true;
    return part;
}

LinearForm LinearFreeOfParameters(const LinearXPart& part)
{
    return LinearForm { { -1, part } };
}

// Goes by the keys, not the factors: p − p keeps the key of p with factor 0, still counts as
// holding a parameter, and (p − p)·p is refused.
bool LinearHasParameters(const LinearForm& form)
{
    return form.size() > 1 || (form.size() == 1 && form.begin()->first != -1);
}

// The part free of parameters, of a form that has no parameter.
LinearXPart LinearPlainPart(const LinearForm& form)
{
    const auto found = form.find(-1);
    return found == form.end() ? LinearXPart() : found->second;
}

LinearXPart LinearSum(const LinearXPart& a, const LinearXPart& b, double sign)
{
    if (a.mGeneral || b.mGeneral)
        return LinearGeneral();
    LinearXPart sum = a;
    // A power that a lacks starts at 0 through operator[], so 3 minus 2x gives power 0 with 3 and
    // power 1 with −2.
    for (const auto& [power, factor] : b.mPowers)
        sum.mPowers[power] += sign * factor;
    return sum;
}

LinearXPart LinearProduct(const LinearXPart& a, const LinearXPart& b)
{
    // Zero is tested before the general flag, so an empty part times a general function stays
    // zero.
    if ((a.mPowers.empty() && !a.mGeneral) || (b.mPowers.empty() && !b.mGeneral))
        return LinearXPart();
    if (a.mGeneral || b.mGeneral)
        return LinearGeneral();
    LinearXPart product;
    for (const auto& [p, f] : a.mPowers) {
        for (const auto& [q, g] : b.mPowers) {
            if (p + q > LinearHighestPower)
                return LinearGeneral();
            product.mPowers[p + q] += f * g;
        }
    }
    return product;
}

LinearForm LinearCombine(const LinearForm& a, const LinearForm& b, double sign)
{
    LinearForm sum = a;
    // A key that a lacks starts as the empty, zero part: x − p, with p at index 2, gives key −1
    // with x and key 2 with −1.
    for (const auto& [key, part] : b)
        sum[key] = LinearSum(sum[key], part, sign);
    return sum;
}

LinearForm LinearScaled(const LinearForm& form, const LinearXPart& by)
{
    LinearForm scaled;
    for (const auto& [key, part] : form)
        scaled[key] = LinearProduct(part, by);
    return scaled;
}

bool LinearHoldsFreeParameter(const ASTNode* node, const LinearContext& context)
{
    ZCalcSymbolList symbols;
    ForEachReferencedSymbol(symbols, node);
    for (int i = 0; i < symbols.Size(); ++i) {
        const ZCalcSymbol* symbol = symbols.At(i);
        if (!symbol || symbol->stype != ZCalcSymbol::FitParameter)
            continue;
        const double index = symbol->value;
        // An index outside the flags, or NaN, counts as a free parameter, so the formula is
        // refused rather than misread.
        if (!(index >= 0.0 && index < double(context.mFree.size())) || context.mFree[size_t(index)])
            return true;
    }
    return false;
}

// Declared ahead because the product and power helpers recurse into it.
std::optional<LinearForm> LinearFormOf(const ASTNode* node, const LinearContext& context);

std::optional<LinearForm> LinearReference(const ASTNode* node, const LinearContext& context)
{
    const ZCalcSymbol* symbol = node->left.symbol;
    if (!symbol)
        return LinearFreeOfParameters(LinearGeneral());
    switch (symbol->stype) {
    case ZCalcSymbol::FitVariable: {
        LinearXPart x;
        x.mPowers[1] = 1.0;
        return LinearFreeOfParameters(x);
    }
    case ZCalcSymbol::FitParameter: {
        const double index = symbol->value;
        // Written as a negated range test so that NaN is caught too, before the cast to size_t.
        if (!(index >= 0.0 && index < double(context.mFree.size())))
            return std::nullopt;
        const size_t position = size_t(index);
        // A locked parameter becomes a plain number, so its product with a free one stays linear.
        // If there are fewer values than flags, it counts as 0.
        if (!context.mFree[position])
            return LinearFreeOfParameters(
                LinearNumber(position < context.mValues.size() ? context.mValues[position] : 0.0));
        return LinearForm { { int(position), LinearNumber(1.0) } };
    }
    case ZCalcSymbol::Constant:
        return LinearFreeOfParameters(LinearNumber(symbol->value));
    default:
        return LinearFreeOfParameters(LinearGeneral());
    }
}

// A product is linear when at most one side holds a free parameter; each part of that side is then
// multiplied by the other side's plain part. A free parameter in a divisor is refused.
std::optional<LinearForm> LinearProductOf(const ASTNode* node, const LinearContext& context)
{
    const std::optional<LinearForm> left = LinearFormOf(node->left.node, context);
    const std::optional<LinearForm> right = LinearFormOf(node->right.node, context);
    if (!left || !right)
        return std::nullopt;
    const bool leftHas = LinearHasParameters(*left);
    const bool rightHas = LinearHasParameters(*right);
    if (node->nodeType == ASTNode::Divide) {
        if (rightHas)
            return std::nullopt;
        const LinearXPart divisor = LinearPlainPart(*right);
        // Only a divisor that is a single nonzero constant keeps the powers: p·x / 4 gives p with
        // power 1 and factor 0.25. Dividing by x gives a general function, even for x^2 / x, as
        // powers are not cancelled.
        const bool number = !divisor.mGeneral && divisor.mPowers.size() == 1
            && divisor.mPowers.begin()->first == 0 && divisor.mPowers.begin()->second != 0.0;
        return LinearScaled(
            *left, number ? LinearNumber(1.0 / divisor.mPowers.begin()->second) : LinearGeneral());
    }
    if (leftHas && rightHas)
        return std::nullopt;
    return leftHas ? LinearScaled(*left, LinearPlainPart(*right))
                   : LinearScaled(*right, LinearPlainPart(*left));
}

std::optional<LinearForm> LinearPowerOf(const ASTNode* node, const LinearContext& context)
{
    const std::optional<LinearForm> base = LinearFormOf(node->left.node, context);
    const std::optional<LinearForm> exponent = LinearFormOf(node->right.node, context);
    if (!base || !exponent || LinearHasParameters(*base) || LinearHasParameters(*exponent))
        return std::nullopt;
    const LinearXPart b = LinearPlainPart(*base);
    const LinearXPart e = LinearPlainPart(*exponent);
    if (b.mGeneral || e.mGeneral || e.mPowers.size() != 1 || e.mPowers.begin()->first != 0)
        return LinearFreeOfParameters(LinearGeneral());
    const double n = e.mPowers.begin()->second;
    // Exponents such as 0.5, −1 or 65 give a general function of x, which is still linear, so this
    // is no refusal.
    if (!(n >= 0.0 && n <= LinearHighestPower) || n != std::floor(n))
        return LinearFreeOfParameters(LinearGeneral());
    LinearXPart power = LinearNumber(1.0);
    // Repeated products expand the polynomial: (x + 1)^2 goes from 1 to 1 + x to 1 + 2x + x^2.
    // (x^2)^40 passes power 64 on the way and stays general from there on.
    for (int k = 0; k < int(n); ++k)
        power = LinearProduct(power, b);
    return LinearFreeOfParameters(power);
}

std::optional<LinearForm> LinearFormOf(const ASTNode* node, const LinearContext& context)
{
    if (!node)
        return std::nullopt;
    switch (node->nodeType) {
    case ASTNode::Number:
        return LinearFreeOfParameters(LinearNumber(node->left.number));
    case ASTNode::MeasRef:
        return LinearReference(node, context);
    case ASTNode::Plus:
    case ASTNode::Minus: {
        const std::optional<LinearForm> left = LinearFormOf(node->left.node, context);
        const std::optional<LinearForm> right = LinearFormOf(node->right.node, context);
        if (!left || !right)
            return std::nullopt;
        return LinearCombine(*left, *right, node->nodeType == ASTNode::Plus ? 1.0 : -1.0);
    }
    case ASTNode::Times:
    case ASTNode::ImplicitTimes:
    case ASTNode::Divide:
        return LinearProductOf(node, context);
    case ASTNode::Power:
    case ASTNode::SuperscriptPower:
        return LinearPowerOf(node, context);
    case ASTNode::UnaryMinus: {
        const std::optional<LinearForm> operand = LinearFormOf(node->left.node, context);
        return operand ? std::optional<LinearForm>(LinearScaled(*operand, LinearNumber(-1.0))) : std::nullopt;
    }
    case ASTNode::UnaryPlus:
    case ASTNode::Parens:
        return LinearFormOf(node->left.node, context);
    // The name being assigned plays no part; the right side alone decides.
    case ASTNode::Assignment:
        return LinearFormOf(node->right.node, context);
    default:
        // Any other operation is linear only as a function of x alone.
        if (LinearHoldsFreeParameter(node, context))
            return std::nullopt;
        return LinearFreeOfParameters(LinearGeneral());
    }
}

} // namespace

// Terms come in key order, the parameter-free ones under key −1 first, then by rising power. 2·p·x
// + 3 with p free at index 0 gives {−1, 0, 3} and {0, 1, 2}. On false the list is empty; on true
// it can be empty as well, when no factor differs from 0.
bool LinearTermsOf(const ASTNode* tree, const std::vector<double>& values, const std::vector<bool>& free,
    std::vector<Term>& terms)
{
    terms.clear();
    const LinearContext context { values, free };
    const std::optional<LinearForm> form = LinearFormOf(tree, context);
    if (!form)
        return false;
    for (const auto& [key, part] : *form) {
        if (part.mGeneral) {
            // Power −1 marks a general function; its factor is just the placeholder 1.
            terms.push_back(Term { key, -1, 1.0 });
            continue;
        }
        for (const auto& [power, factor] : part.mPowers) {
            // Cancelled powers linger in the map with factor 0, so p − p yields no term.
            if (factor != 0.0)
                terms.push_back(Term { key, power, factor });
        }
    }
    return true;
}
