/*
 * Provides the ground the expression widget tests stand on: a mode widget that writes down each
 * callback it gets, and a fixture that gives every test fresh namespaces and a fresh undo stack.
 * Calculations are put in through the real parser by Enter, which returns a data source id; the
 * tests then follow that id with the widget and look it up in the repository. Undo and redo act on
 * the one ZUndoStack singleton, so all widgets in a test share its history.
 */
#pragma once
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/outputs/VNExpressionMementoManager.h"
#include "CrossPlatform/outputs/VNExpressionModeWidget.h"
#include "CrossPlatform/outputs/VNExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZExpressionChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QUndoStack>

// A mode parameter laid out as a tool lays it out, which records what it tells its owner.
class RecordingModeWidget : public VNExpressionModeWidget
{
public:
    // The layout has to exist before the controls are created into it. The id 7 comes back in the
    // "changed" and "removed" entries.
    explicit RecordingModeWidget(QWidget* parent = nullptr)
        : VNExpressionModeWidget(QStringLiteral("Switch"), 7, parent)
    {
        auto* layout = new QGridLayout(this);
        CreateModeControls(this, this, new QButtonGroup(this), layout, 0);
        CreateCalcChooserButton(
            this, layout, 0, 4, QStringLiteral("tool_Calculator.ico"), nullptr, nullptr, QString());
        CalculatorTextEdit* edit
            = CreateCalculationEdit(nullptr, this, layout, 0, 0, false, nullptr, QString());
        // Gives the monitor the edit to work on; the tests read the followed line's text out of
        // this edit.
        GetValueMonitor()->SetCalculationEdit(edit);
    }

    void OnSourceValueChanged(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs& args) override
    {
        mLog << QStringLiteral("value %1").arg(args.mNewValue.GetValue());
    }
    void ExpressionIdChanged(int, const QUuid& id) override { mIds.append(id); }
    void ExpressionChanged(int parameterId, ZExpressionChangedEventArgs& args) override
    {
        // Change kind first, parameter second: kind 0 gives "changed 0 of 7".
        mLog << QStringLiteral("changed %1 of %2").arg(args.change).arg(parameterId);
    }
    void ExpressionRemoved(int parameterId, ZExpressionRemovedEventArgs&) override
    {
        mLog << QStringLiteral("removed %1").arg(parameterId);
    }
    QUuid GetOutputId() override { return mOutputId; }
    QString GetParameterName() override { return mName; }
    QString GetModeName() override { return mModeName; }
    // A net count: a step adds one and its undo takes it away, so it is back at 0 when every step
    // is undone.
    void AddUserChange() override { ++mChanges; }
    void RemoveUserChange() override { --mChanges; }
    bool ApplyMode(int mode, int change) override
    {
        mModes << QStringLiteral("%1/%2").arg(mode).arg(change);
        return true;
    }
    // The parameter id is left out of the entry. The prefix tells it from an ApplyMode entry in
    // the same list: mode 3 with change 4 is "parameter 3/4".
    void ApplyParameterMode(int, int mode, int change) override
    {
        mModes << QStringLiteral("parameter %1/%2").arg(mode).arg(change);
    }

    ZCalcParserLib::ICalculationExpressionAccess* Followed() const
    {
        return GetValueMonitor()->GetExpression();
    }
    // Gives a null id when nothing is followed, so tests can compare ids without a check of the
    // pointer.
    QUuid FollowedId() const { return Followed() ? Followed()->GetDataSourceId() : QUuid(); }

    QStringList mLog;
    QList<QUuid> mIds;
    QStringList mModes;
    QUuid mOutputId;
    QString mName;
    QString mModeName;
    int mChanges = 0;
};

// The repository, the calculation manager, the shipped English texts and a recording undo stack.
class ExpressionWidgetTest : public CalculatorUiTest
{
protected:
    // The base comes first. Namespaces are reset before "Switch" is registered, or the reset could
    // take the registration away.
    void SetUp() override
    {
        CalculatorUiTest::SetUp();
        // Every test names its calculations from 1 on.
        Namespaces::ZNamespaceFactory::Instance().Reset();
        Namespaces::ZNamespaceFactory::Instance().RegisterNamespace(
            QStringLiteral("Switch"), QStringLiteral("Switch %1"), true);
        // The stack is a singleton that outlives a test, so it is destroyed and made anew; the
        // tests rely on counts that start at 0.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // Runs in the reverse order of SetUp: the singletons go while the base fixture's objects
        // still exist.
        VNExpressionMementoManager::DestroyInstance();
        ZUndoStack::DestroyInstance();
        CalculatorUiTest::TearDown();
    }

    static QUndoStack* MainStack()
    {
        // Finds the inner stack by its Qt object name; the result is null if no child has that
        // name.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static const QUndoCommand* Top()
    {
        QUndoStack* stack = MainStack();
        // index() is the number of commands now applied, so the last applied one is at index() -
        // 1. With two pushed and one undone that is command 0; with all undone the result is null.
        return stack && stack->index() > 0 ? stack->command(stack->index() - 1) : nullptr;
    }
    static void Undo() { ZUndoStack::Instance()->Undo(); }
    static void Redo() { ZUndoStack::Instance()->Redo(); }

    ZCalcScopeContainer& Scope() { return *mManager->GetScope(1); }
    // A calculator line of the text; its data source.
    QUuid Enter(const QString& text)
    {
        // Gets a line in scope 1 for the text. A text that the parser does not place (a negative
        // result) ends in a null id, not in a failed test, so callers check what they look up.
        const int line = Scope().EnsureLine(-1, true);
        const int placed = mManager->GetParser()->ParseAndStore(text, 1, line, false, QUuid(), nullptr);
        // Done after each entry, so that no parse state is carried into the next one.
        mManager->GetParser()->ResetParse();
        ZCalcParserLib::ICalculationExpressionAccess* expression
            = placed >= 0 ? Scope().GetExpressionAccess(placed) : nullptr;
        return expression ? expression->GetDataSourceId() : QUuid();
    }
    // Null once the source is deleted, which is how the tests see that an undo took a calculation
    // away.
    ZData::IDataSource* Source(const QUuid& id) { return mRepository->FindDataSource(id); }
    QString LongName(const QUuid& id)
    {
        ZData::IDataSource* source = Source(id);
        return source ? source->GetLongName() : QString();
    }
    // Removes direction marks and spaces, so "a = 2" compares as "a=2" and a name such as "Switch
    // 1" as "Switch1". Expected texts must be written without spaces.
    static QString Compact(const QString& text) { return StripDirectionMarks(text).remove(QLatin1Char(' ')); }
    static QString TextOf(ZCalcParserLib::ICalculationExpressionAccess* expression)
    {
        return expression ? Compact(expression->GetText(0)) : QString();
    }
};
