#pragma once

// Bounds of one formula, kept by the parser and by every reader of saved trees, so that no walk over a
// tree recurses beyond them and no outside text makes unbounded work.
namespace SyntaxTreeLimits {
// Bytes of formula text, not counting the line feed the parser appends.
constexpr int MaxFormulaBytes = 65536;
// Levels of a tree, its root and leaves included.
constexpr int MaxTreeDepth = 512;
// Nodes built while one text is parsed.
constexpr int MaxTreeNodes = 20000;
}
