// ZCurveFitDisplayItem: the saved form, in the element the render set gives the item.
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QtDebug>

#include <cmath>

namespace {

// Writes a curve fit's state into an XML element and reads it back into an item that already
// exists. Save puts single values in attributes, and gives number formats, descriptions,
// parameters and result lines child elements. Load works the other way: it takes what it can read
// and keeps the item's current value where the text is missing or unusable. The item's own fit
// type, not the saved one, decides which keys apply, and the saved count of descriptions decides
// whether parameters and result lines are taken at all. Lists are matched by position, so both
// methods rely on the same order.
const QString FitUseRunColorKey = QStringLiteral("ZCFDIUseRunColorForCurveFit");
const QString FitResultsFormatKey = QStringLiteral("ZCFDICurveFitNumberFormatterResults");
const QString FitErrorsFormatKey = QStringLiteral("ZCFDICurveFitNumberFormatterErrors");
const QString FitRmsFormatKey = QStringLiteral("ZCFDICurveFitNumberFormatterRMS");
const QString FitRegressionFormatKey = QStringLiteral("ZCFDICurveFitNumberFormatterRegression");
const QString FitNameKey = QStringLiteral("ZCFDICurveFitName");
const QString FitUserExpressionKey = QStringLiteral("ZCFDICurveFitUserExpression");
// The spelling of these keys is the saved format itself: a changed letter here would make Load
// pass over the value in elements saved before.
const QString FitExpressionKey = QStringLiteral("ZCFDICurveFitExpresson");
const QString FitCountOfTermsKey = QStringLiteral("ZCFDICurveFitCountOfTerms");
const QString FitStatusKey = QStringLiteral("ZCFDICurveFitCurveFitErrorStatus");
const QString FitDescriptionCountKey = QStringLiteral("ZCFDICurveFitCountOfParameterDescriptions");
const QString FitDescriptionKey = QStringLiteral("ZCFDICurveFitParameterDescriptionDefinition");
const QString FitAbbreviationKey = QStringLiteral("ZCFDICurveFitParameterAbbreviation");
const QString FitIndexToActualKey = QStringLiteral("ZCFDICurveFitParameterDescriptionIndexToActual");
const QString FitParameterCountKey = QStringLiteral("ZCFDICurveFitCountOfParameters");
const QString FitParameterKey = QStringLiteral("ZCFDICurveFitParameterDefinition");
const QString FitLockedKey = QStringLiteral("ZCFDICurveParameterIsLocked");
const QString FitEstimateKey = QStringLiteral("ZRSCurveFitParameterEstimateInitialGuess");
const QString FitDefaultValueKey = QStringLiteral("ZCFDICurveFitParameterDefaultValue");
const QString FitInitialValueKey = QStringLiteral("ZCFDICurveFitParameterInitialValue");
const QString FitResultValueKey = QStringLiteral("ZCFDICurveFitParameterResultValue");
const QString FitGoodnessKey = QStringLiteral("ZCFDICurveFitParameterFitGoodness");
const QString FitResultCountKey = QStringLiteral("ZCFDICurveFitCountOfResults");
const QString FitResultKey = QStringLiteral("ZCFDICurveFitResultsDefinition");
const QString FitResultNameKey = QStringLiteral("ZCFDICurveFitResultsName");
const QString FitResultAbbreviationKey = QStringLiteral("ZCFDICurveFitResultsAbbreviation");
const QString FitResultValueOfLineKey = QStringLiteral("ZCFDICurveFitResultsValue");
const QString FitResultValidityKey = QStringLiteral("ZCFDICurveFitResultsValidity");

// A saved number, or the value it replaces when the text is missing, no number or not finite.
double FiniteOr(const QDomElement& element, const QString& key, double fallback)
{
    // A missing attribute is normal and falls back silently; the warning below is for text that is
    // present but unusable.
    if (!element.hasAttribute(key))
        return fallback;
    bool ok = false;
    const double value = element.attribute(key).toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    // The quoted text is cut to 32 characters, so a damaged element cannot flood the log.
    qWarning().noquote() << "ZCurveFitDisplayItem:" << key
                         << "\"" + element.attribute(key).left(32) + "\" is no finite number; kept"
                         << fallback;
    return fallback;
}

// Any integer but 0 counts as true, so "2" gives true. A missing attribute reads as empty text,
// which fails the parse and gives the fallback, as does a word such as "true".
bool FlagOf(const QDomElement& element, const QString& key, bool fallback)
{
    bool ok = false;
    const int value = element.attribute(key).toInt(&ok);
    return ok ? value != 0 : fallback;
}

// Reads into a copy and hands it over only on success, so a read that fails halfway leaves nothing
// behind in the caller's format.
void ReadFormatter(const QDomElement& element, const QString& key, ZNumberFormatter& formatter)
{
    if (element.firstChildElement(key).isNull())
        return;
    // A malformed formatter leaves the one in force.
    ZNumberFormatter read(formatter);
    if (XmlReadNumberFormatter(element, key, read))
        formatter.CopyFormat(read);
    else
        qWarning().noquote() << "ZCurveFitDisplayItem:" << key << "is malformed; the format in force stays";
}

} // namespace

// Appends children without removing earlier ones, so the element should not already hold a saved
// fit: Load would meet the older children first and match those by position.
void ZCurveFitDisplayItem::Save(QDomElement& element) const
{
    if (element.isNull())
        return;
    if (mCurveRenderer)
        mCurveRenderer->SaveBasicProperties(element);
    XmlWriteBoolAttribute(element, FitUseRunColorKey, mUseRunColor);
    XmlWriteNumberFormatter(element, FitResultsFormatKey, mResultsFormatter);
    XmlWriteNumberFormatter(element, FitErrorsFormatKey, mErrorsFormatter);
    XmlWriteNumberFormatter(element, FitRmsFormatKey, mRmsFormatter);
    // The regression format belongs to the two linear types; Load makes the same test against its
    // own type.
    const bool linear = mFitType == CurveFitTypes::Linear || mFitType == CurveFitTypes::WeightedLinear;
    if (linear)
        XmlWriteNumberFormatter(element, FitRegressionFormatKey, mRegressionFormatter);
    element.setAttribute(QLatin1String(FitTypeKey), mFitType);
    element.setAttribute(FitNameKey, mFitName);
    // The formula goes under one of two keys, depending on the type. Load picks the key by the
    // same rule, so the two choices must change together.
    if (mFitType == CurveFitTypes::UserDefined)
        element.setAttribute(FitUserExpressionKey, mFormula);
    else
        element.setAttribute(FitExpressionKey, GetExpression());
    element.setAttribute(FitCountOfTermsKey, mCountOfTerms);
    element.setAttribute(FitStatusKey, mStatus);
    element.setAttribute(FitDescriptionCountKey, mDescriptions.size());
    // Child elements have to be created by the document that owns the element they are appended
    // to.
    QDomDocument document = element.ownerDocument();
    for (const ZCurveFitParameterDescription& description : mDescriptions) {
        QDomElement child = document.createElement(FitDescriptionKey);
        child.setAttribute(FitAbbreviationKey, description.mAbbreviation);
        child.setAttribute(FitIndexToActualKey, description.mParameterIndex);
        element.appendChild(child);
    }
    // For a user-defined fit the count is one less than the number of children written below: 4
    // parameters give a count of 3 and 4 children. Load goes by the children and does not read
    // this count.
    const int userPlace = mFitType == CurveFitTypes::UserDefined ? 1 : 0;
    element.setAttribute(FitParameterCountKey, std::max(0, mInitialParameters.size() - userPlace));
    for (int index = 0; index < mInitialParameters.size(); ++index) {
        const ZCurveFitParameter& initial = mInitialParameters[index];
        QDomElement child = document.createElement(FitParameterKey);
        child.setAttribute(FitLockedKey, initial.mLocked ? 1 : 0);
        child.setAttribute(FitEstimateKey, initial.mAutoInitialize ? 1 : 0);
        // The initial parameters set the number of children; the default and fitted lists may be
        // shorter and are then filled up with 0. With 3 initial and 2 fitted parameters, the third
        // child gets result value 0 and goodness 0.
        child.setAttribute(
            FitDefaultValueKey, index < mDefaultParameters.size() ? mDefaultParameters[index].mValue : 0.0);
        child.setAttribute(FitInitialValueKey, initial.mValue);
        child.setAttribute(
            FitResultValueKey, index < mFittedParameters.size() ? mFittedParameters[index].mValue : 0.0);
        child.setAttribute(
            FitGoodnessKey, index < mFittedParameters.size() ? mFittedParameters[index].mUncertainty : 0.0);
        element.appendChild(child);
    }
    element.setAttribute(FitResultCountKey, mResultLines.size());
    for (const ZCurveFitResultLine& line : mResultLines) {
        QDomElement child = document.createElement(FitResultKey);
        child.setAttribute(FitResultNameKey, line.mName);
        child.setAttribute(FitResultAbbreviationKey, line.mAbbreviation);
        child.setAttribute(FitResultValueOfLineKey, line.mValue);
        child.setAttribute(FitResultValidityKey, line.mValid ? 1 : 0);
        element.appendChild(child);
    }
}

// Order matters here: type-dependent settings come first, then the term count and user expression,
// and only then the descriptions, parameters and results that are measured against the item's
// lists.
void ZCurveFitDisplayItem::Load(const QDomElement& element)
{
    if (element.isNull())
        return;
    // Stays ahead of the reads below, which overwrite the parameters, status and result lines that
    // a fit deals with.
    CancelFit();
    if (mCurveRenderer)
        mCurveRenderer->LoadBasicProperties(element);
    // Read through a local, so the member changes only when the attribute exists and parses.
    bool useRunColor = mUseRunColor;
    if (element.hasAttribute(FitUseRunColorKey)
        && XmlReadBoolAttribute(element, FitUseRunColorKey, useRunColor))
        mUseRunColor = useRunColor;
    ReadFormatter(element, FitResultsFormatKey, mResultsFormatter);
    ReadFormatter(element, FitErrorsFormatKey, mErrorsFormatter);
    ReadFormatter(element, FitRmsFormatKey, mRmsFormatter);
    if (mFitType == CurveFitTypes::Linear || mFitType == CurveFitTypes::WeightedLinear)
        ReadFormatter(element, FitRegressionFormatKey, mRegressionFormatter);

    // The type was fixed when the item was made for it; the saved one is not used.
    if (element.hasAttribute(FitNameKey))
        mFitName = element.attribute(FitNameKey).left(256);
    const QString& formulaKey
        = mFitType == CurveFitTypes::UserDefined ? FitUserExpressionKey : FitExpressionKey;
    if (element.hasAttribute(formulaKey))
        mFormula = element.attribute(formulaKey);
    bool termsRead = false;
    const int terms = element.attribute(FitCountOfTermsKey).toInt(&termsRead);
    // SetCountOfTerms is reached only for a readable count that differs from the present one, on a
    // type with variable terms. The warning therefore means the setter refused, not that the count
    // was missing.
    if (termsRead && mVariableTerms && terms != GetCountOfTerms() && !SetCountOfTerms(terms))
        qWarning().noquote() << "ZCurveFitDisplayItem: a count of" << terms << "terms does not suit fit type"
                             << mFitType << "; kept" << GetCountOfTerms();
    bool statusRead = false;
    const int status = element.attribute(FitStatusKey).toInt(&statusRead);
    if (statusRead)
        mStatus = status;
    bool descriptionsRead = false;
    const int descriptionCount = element.attribute(FitDescriptionCountKey).toInt(&descriptionsRead);
    // Has to come before the size check below, which compares the saved count with the
    // descriptions as they stand after this call.
    if (mFitType == CurveFitTypes::UserDefined)
        SetUserExpression(mFormula, false);

    // A mismatch, say 3 saved descriptions against 2 in the item, skips parameters and result
    // lines too, since matching by position would put values in the wrong places. The name,
    // formula, formats and status taken above remain.
    if (!descriptionsRead || descriptionCount != mDescriptions.size()) {
        qWarning().noquote() << "ZCurveFitDisplayItem: the saved descriptions do not suit fit type"
                             << mFitType << "; the built ones and their parameters stay";
    } else {
        QVector<ZCurveFitParameterDescription> descriptions;
        for (QDomElement child = element.firstChildElement(FitDescriptionKey); !child.isNull();
             child = child.nextSiblingElement(FitDescriptionKey)) {
            bool indexRead = false;
            const int index = child.attribute(FitIndexToActualKey).toInt(&indexRead);
            // An unreadable index becomes -1 rather than 0, which would point at the first
            // parameter.
            descriptions.append(
                { child.attribute(FitAbbreviationKey).left(64), QString(), indexRead ? index : -1 });
        }
        // The count attribute may agree while the children do not, so the children are counted as
        // well; the list is replaced whole or not at all.
        if (descriptions.size() == mDescriptions.size())
            mDescriptions = descriptions;
        int position = 0;
        // Children are matched by position, up to the shortest of the three lists. With lists of
        // 4, a fifth child is ignored; with only 2 children, the last two parameters keep their
        // values.
        for (QDomElement child = element.firstChildElement(FitParameterKey);
             !child.isNull() && position < mDefaultParameters.size();
             child = child.nextSiblingElement(FitParameterKey), ++position) {
            if (position >= mInitialParameters.size() || position >= mFittedParameters.size())
                break;
            ZCurveFitParameter& initial = mInitialParameters[position];
            initial.mLocked = FlagOf(child, FitLockedKey, initial.mLocked);
            initial.mAutoInitialize = FlagOf(child, FitEstimateKey, initial.mAutoInitialize);
            initial.mValue = FiniteOr(child, FitInitialValueKey, initial.mValue);
            mDefaultParameters[position].mValue
                = FiniteOr(child, FitDefaultValueKey, mDefaultParameters[position].mValue);
            mFittedParameters[position].mValue
                = FiniteOr(child, FitResultValueKey, mFittedParameters[position].mValue);
            // An uncertainty the fit judged meaningless is saved as not a number and read back so.
            bool goodnessRead = false;
            // FiniteOr would refuse the not-a-number that is valid here, so the value is parsed
            // directly: "nan" is taken, while an infinity or unreadable text leaves the present
            // uncertainty.
            const double goodness = child.attribute(FitGoodnessKey).toDouble(&goodnessRead);
            if (goodnessRead && !std::isinf(goodness))
                mFittedParameters[position].mUncertainty = goodness;
        }
        // The bundle gets the initial parameters first and the fitted ones last, together with the
        // status read above. Without a bundle the values stay in the item's members alone.
        if (mCurveFitBundle) {
            mCurveFitBundle->SetParameters(mInitialParameters);
            mCurveFitBundle->SetParametersAndStatus(mFittedParameters, mStatus);
        }
        // Fills the lines the item already has and adds none: surplus children are ignored, and
        // lines without a child keep their content. The saved count of results is not consulted.
        int line = 0;
        for (QDomElement child = element.firstChildElement(FitResultKey);
             !child.isNull() && line < mResultLines.size();
             child = child.nextSiblingElement(FitResultKey), ++line) {
            ZCurveFitResultLine& result = mResultLines[line];
            result.mName = child.attribute(FitResultNameKey, result.mName).left(256);
            result.mAbbreviation = child.attribute(FitResultAbbreviationKey, result.mAbbreviation).left(64);
            result.mValue = FiniteOr(child, FitResultValueOfLineKey, result.mValue);
            result.mValid = FlagOf(child, FitResultValidityKey, result.mValid);
        }
    }
    // Runs even when the descriptions did not match, because the name, formula, formats or status
    // may have changed by then. Listeners are told last, after the renderer has been given the
    // curve.
    FitCurveToDataRenderer();
    NotifyFitListeners();
}
