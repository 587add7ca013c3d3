#pragma once
#include <QString>

struct ASTNode;
class ICalcTreeView;

// Diagnostics of the parser front end and its tester: the tree dumped to the debug log, one line per
// node, and the tree shown in a tree view. Neither changes the tree. Main thread.
void DumpTree(const ASTNode* tree);
// With a positive line, "%d: error: " with the scanner's line number first; the message to the debug
// log, cut to 1023 characters. Always true.
bool PrintDiagnostic(int line, const QString& message);
void ShowTreeInView(const ASTNode* tree, ICalcTreeView& view);
