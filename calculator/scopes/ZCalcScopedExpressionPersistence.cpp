#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/CalcXmlNames.h"
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "framework/constants/MarkupEscape.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

void ZCalcScopedExpression::Save(QDomElement& element, ZCalcScopeSerializationContext& context) const
{
    if (!mExpression)
        return;
    const ZCalcExpressionSettings& settings = mExpression->GetSettings();
    XmlWriteBoolAttribute(element, CalcXmlNames::UsesDeg, settings.usesDeg != 0);
    XmlWriteBoolAttribute(element, CalcXmlNames::UsesDC, settings.usesDC != 0);
    XmlWriteBoolAttribute(element, CalcXmlNames::UsesTM, settings.usesTM != 0);
    const QUuid id = mExpression->GetDataSourceIdValue();
    if (!id.isNull())
        element.setAttribute(CalcXmlNames::EUID, id.toString(QUuid::WithBraces));
    const ASTNode* root = mExpression->GetTree();
    if (root && root->nodeType == ASTNode::BadAssignment) {
        const ZCalcCheckResult& result = mExpression->GetCheckResult();
        element.setAttribute(CalcXmlNames::ExpValidity, QString::number(result.state));
        if (result.state == ZCalcCheckResult::UnknownCharacter)
            element.setAttribute(CalcXmlNames::UnknownChar, ReplaceMarkupForbidden(result.errorChar.left(1)));
    }
    SaveTree(&context, element, root);
}

void ZCalcScopedExpression::Load(const QDomElement& element, ZCalcScopeSerializationContext& context)
{
    // The program's own decimal mark, that of its language, whatever the system's locale: a formula
    // typed with the decimal comma comes back with it.
    const bool currentDC = ZLocaleSettings::GetDecimalPoint() == QStringLiteral(",");
    bool usesDeg = false;
    bool usesDC = false;
    bool usesTM = false;
    XmlReadBoolAttribute(element, CalcXmlNames::UsesDeg, usesDeg);
    XmlReadBoolAttribute(element, CalcXmlNames::UsesDC, usesDC);
    XmlReadBoolAttribute(element, CalcXmlNames::UsesTM, usesTM);
    QUuid id
        = element.hasAttribute(CalcXmlNames::EUID) ? QUuid(element.attribute(CalcXmlNames::EUID)) : QUuid();
    if (element.hasAttribute(CalcXmlNames::ExpValidity)) {
        bool ok = false;
        const int validity = element.attribute(CalcXmlNames::ExpValidity).toInt(&ok);
        context.SetValidity(this, ok ? validity : 0);
        const QString unknown = element.attribute(CalcXmlNames::UnknownChar);
        if (ok && validity == ZCalcCheckResult::UnknownCharacter && !unknown.isEmpty())
            context.SetUnknownChar(this, unknown.at(0));
    }
    context.SetDecimalMode(usesDC, currentDC);
    ASTNode* tree = nullptr;
    context.LoadTree(element, tree);
    ZCalcSymbol* assigned = tree && tree->nodeType == ASTNode::Assignment ? tree->left.symbol : nullptr;
    if (assigned && !id.isNull()) {
        if (assigned->id.isNull()) {
            assigned->id = id;
        } else if (assigned->id != id) {
            switch (DataSourceBridge::MatchSourceName(id, assigned)) {
            case 1:
                assigned->id = id;
                break;
            case 2:
                id = assigned->id;
                break;
            default:
                break;
            }
        }
    }
    ZCalcExpressionSettings settings;
    settings.usesDeg = usesDeg ? 1 : 0;
    settings.usesDC = currentDC ? 1 : 0;
    settings.usesTM = usesTM ? 1 : 0;
    delete mExpression;
    mExpression = new ZCalcExpression(settings, tree, ZCalcCheckResult::NotChecked);
    // Bound later, when the scope recalculates after the load.
    mExpression->StoreDataSourceId(id);
    InvalidateTexts();
}
