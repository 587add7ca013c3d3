#pragma once

struct ASTNode;
class ZNumberFormatter;

// Raises the digits of a formatter so a formula's result is shown with at least the precision of its
// literals and of the constants it reads; at least 3 decimals for a formula that divides or calls a
// function, unless it is a cached whole constant. True when a literal or a constant reference counted.
bool InferNumberFormat(const ASTNode* tree, ZNumberFormatter& formatter);
