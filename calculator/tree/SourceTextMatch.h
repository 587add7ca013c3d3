#pragma once
#include <QByteArray>
#include <QMap>

struct ASTNode;
struct ZCalcSymbol;

// Records in each node's blank counts how many bytes of the UTF-8 text it was parsed from lie before
// each of its tokens, so the formula can be written out again as typed. displayNames: the text under
// which a symbol was typed when that differs from its name (may be empty). False at the first token
// not found; the counts stored so far stay.
bool MatchSourceText(
    ASTNode* tree, const QByteArray& text, const QMap<const ZCalcSymbol*, QByteArray>& displayNames);
