/*
 * Gives the code that writes the XML and the code that reads it one spelling for each name. The
 * texts are part of the stored format: if one is changed, documents saved with the old text no
 * longer match it, while the constant's own identifier can be renamed freely.
 */
#pragma once
#include <QString>

// Element and attribute names of saved syntax trees and calculator lines.
namespace CalcXmlNames {
// A const at namespace scope has internal linkage, so each source file that includes this header
// gets its own copies and needs no separate definition.
const QString ASTNode = QStringLiteral("ASTNode");
const QString Type = QStringLiteral("Type");
const QString ArgSep = QStringLiteral("ArgSep");
const QString WSCount = QStringLiteral("WSCount");
const QString Value = QStringLiteral("Value");
const QString String = QStringLiteral("String");
const QString Name = QStringLiteral("Name");
const QString EUID = QStringLiteral("EUID");
const QString BaseUnit = QStringLiteral("BaseUnit");
const QString DataSetID = QStringLiteral("DataSetID");
const QString FuncType = QStringLiteral("FuncType");
const QString SymLangID = QStringLiteral("SymLangID");
const QString ErrCol = QStringLiteral("ErrCol");
const QString ErrLen = QStringLiteral("ErrLen");
const QString DataGroup = QStringLiteral("DataGroup");
const QString DataGroupNumber = QStringLiteral("DataGroupNumber");
const QString UsesDeg = QStringLiteral("UsesDeg");
const QString UsesDC = QStringLiteral("UsesDC");
const QString UsesTM = QStringLiteral("UsesTM");
const QString ExpValidity = QStringLiteral("ExpValidity");
const QString UnknownChar = QStringLiteral("UnknownChar");
const QString Expression = QStringLiteral("Expression");
const QString Index = QStringLiteral("Index");
const QString Scope = QStringLiteral("Scope");
const QString Count = QStringLiteral("Count");
const QString RulesVersion = QStringLiteral("RulesVersion");
} // namespace CalcXmlNames
