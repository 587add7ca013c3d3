#pragma once
#include <QString>

struct ASTNode;

// A syntax tree in a compact nested form: leaves as written (names, literal texts, "_" for an omitted
// argument, "?" and the text for an unresolved reference), every other node as its kind's short name
// with its operands in parentheses, for example "*(a,imp(b,c))".
QString TreeText(const ASTNode* node);
