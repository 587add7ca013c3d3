// KobriCartOutputWidget: its settings in the page's saved form.
#include "CrossPlatform/outputs/KobriCartOutputWidget.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionNumPlaceWidget.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace {
// These names are part of the saved form and serve both Save and Load; changing one would leave
// pages already saved with settings that are not found.
const QString ConditionsElement = QStringLiteral("StartStopConditions");
const QString StartElement = QStringLiteral("StartCondition");
const QString StopElement = QStringLiteral("StopCondition");
const QString SubPanelKey = QStringLiteral("SubPanelExpanded");
const QString UseAutoKey = QStringLiteral("UseAuto");
const QString UseActivationKey = QStringLiteral("UseActExp");
const QString ActivationIdKey = QStringLiteral("ActExpId");
constexpr int LoadQuietReason = -3;

// A condition whose threshold is no finite number could never fire as the user meant: it stays off.
void LoadCondition(const QDomElement& parent, const QString& name, ZStartStopCondition& condition,
    StartStopConditionWidget* widget)
{
    // An absent element leaves both the condition and its widget as they were.
    QDomElement element = parent.firstChildElement(name);
    if (element.isNull())
        return;
    condition.Load(element);
    const int behaviour = condition.GetBehavior();
    // The range test relies on None being the lowest behaviour and Equals the highest; a behaviour
    // added outside them would be read as none.
    if (behaviour < Conditions::None || behaviour > Conditions::Equals) {
        qWarning().noquote() << "KobriCartOutputWidget : the saved" << name << "has the unknown behaviour"
                             << behaviour << "; it is read as none";
        condition.SetBehavior(Conditions::None);
    }
    const ZPhysicalQuantity threshold = condition.GetThreshold();
    // Only a threshold that was actually written is judged; a condition saved without the
    // attribute keeps its loaded active state.
    const bool written = element.hasAttribute(ZCondition::ThresholdAttribute);
    if (condition.GetActive() && written && !(threshold.IsValid() && std::isfinite(threshold.GetValue()))) {
        qWarning().noquote() << "KobriCartOutputWidget : the saved" << name
                             << "has no finite threshold; it is off";
        condition.SetActive(false);
    }
    // The widget is filled last, so it shows the condition after the corrections above.
    if (widget)
        widget->ReadFromCondition(condition);
}
} // namespace

// The conditions are taken from the widgets into fresh local objects, so saving leaves
// mStartCondition and mStopCondition, which a run may be using, untouched. Both condition elements
// are written even when a widget is absent; they then hold a default condition.
void KobriCartOutputWidget::Save(QDomElement& element)
{
    XmlWriteDoubleAttribute(element, ValueAttribute(), mValue);
    XmlWriteBoolAttribute(element, FlagAttribute(), mUseValueExpression);
    element.setAttribute(IdAttribute(), mValueExpressionId.toString());
    // Without the button the panel is saved as collapsed.
    XmlWriteBoolAttribute(element, SubPanelKey, mAdvancedButton && mAdvancedButton->IsExpanded());
    QDomDocument document = element.ownerDocument();
    QDomElement conditions = document.createElement(ConditionsElement);
    QDomElement start = document.createElement(StartElement);
    ZStartCondition startCondition;
    if (mStartWidget)
        mStartWidget->WriteToCondition(startCondition);
    startCondition.Save(start);
    conditions.appendChild(start);
    QDomElement stop = document.createElement(StopElement);
    ZStopCondition stopCondition;
    if (mStopWidget)
        mStopWidget->WriteToCondition(stopCondition);
    stopCondition.Save(stop);
    conditions.appendChild(stop);
    element.appendChild(conditions);
    XmlWriteBoolAttribute(element, UseAutoKey, mUseAuto);
    XmlWriteBoolAttribute(element, UseActivationKey, mUseActivationExpression);
    element.setAttribute(ActivationIdKey, mActivationExpressionId.toString());
}

// Settings go into the members first and then into whichever controls exist. Fixed value and
// automatic mode are set before the expressions, which then take over the editor and the mode
// widget.
void KobriCartOutputWidget::Load(QDomElement& element)
{
    // An absent attribute leaves 0, one that cannot be read gives StartValue, and the result is
    // then bounded to the range from Minimum to Maximum.
    double value = 0.0;
    if (element.hasAttribute(ValueAttribute()) && !XmlReadDoubleAttribute(element, ValueAttribute(), value))
        value = StartValue;
    // This has to come before qBound, which works by comparisons and cannot place a NaN in the
    // range.
    if (!std::isfinite(value)) {
        qWarning().noquote() << "KobriCartOutputWidget : the saved" << ValueAttribute()
                             << "is no number; 100 is used";
        value = StartValue;
    }
    mValue = qBound(Minimum, value, Maximum);
    XmlReadBoolAttribute(element, FlagAttribute(), mUseValueExpression);
    // A malformed identifier reads as the null one.
    mValueExpressionId = QUuid(element.attribute(IdAttribute()));
    if (mNumberEditor)
        mNumberEditor->SetFixedValue(mValue);
    SetSliderValue(mValue);

    bool expanded = false;
    XmlReadBoolAttribute(element, SubPanelKey, expanded);
    if (mAdvancedButton)
        SetSubPanelExpanded(0, expanded);

    // Without this element both conditions keep their present settings.
    const QDomElement conditions = element.firstChildElement(ConditionsElement);
    if (!conditions.isNull()) {
        LoadCondition(conditions, StartElement, mStartCondition, mStartWidget);
        LoadCondition(conditions, StopElement, mStopCondition, mStopWidget);
    }

    XmlReadBoolAttribute(element, UseAutoKey, mUseAuto);
    if (mModeWidget)
        mModeWidget->SetAutoMode(mUseAuto, LoadQuietReason);
    // The flag alone is not enough: with a null identifier there is no calculation to attach, and
    // the editor keeps the fixed value set above.
    if (mUseValueExpression && !mValueExpressionId.isNull() && mNumberEditor)
        mNumberEditor->UseExpression(mValueExpressionId, true, false);
    if (mSlider)
        mSlider->setVisible(!mUseValueExpression);
    XmlReadBoolAttribute(element, UseActivationKey, mUseActivationExpression);
    mActivationExpressionId = QUuid(element.attribute(ActivationIdKey));
    // As for the value, the expression is attached only when the flag is set and the identifier is
    // not null.
    if (mUseActivationExpression && !mActivationExpressionId.isNull() && mModeWidget)
        mModeWidget->UseExpression(mActivationExpressionId, true, false);
}
