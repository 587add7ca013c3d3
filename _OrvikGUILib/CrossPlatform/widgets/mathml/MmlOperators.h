#pragma once

class MmlNode;

// The little operator dictionary of the formula kit: the space around an operator by its text and form,
// which operators stretch to their row (fences and bars) and which are large (sums, products,
// integrals). An operator's own attributes (lspace, rspace, stretchy, largeop) come first. Stateless;
// main thread (it reads nodes).
namespace MmlOperators {
enum Form { Prefix = 0, Infix = 1, Postfix = 2 };

// In eighteenths of an em.
void Spacing(const MmlNode* op, int form, double* leftEighteenths, double* rightEighteenths);
bool IsStretchy(const MmlNode* op);
bool IsLargeOperator(const MmlNode* op);
}
