/*
 * Records what an output tool does to its section, so that a test can read it from public members.
 * Calls such as activation raise a counter, while the output and the mode keep just the last value
 * given.
 */
#pragma once
#include "tests/support/workbook/QuietOutputToolWidget.h"

#include <QFrame>

// The widget of a test output tool's section: a framed box that records what its tool tells it.
class TestOutputSection : public QFrame, public QuietOutputToolWidget
{
public:
    explicit TestOutputSection(QWidget* parent);

    // The flag set by the test and the running count are independent: two AddUserChange calls and
    // one RemoveUserChange leave 1, which still reports changes.
    bool HasUserChanges() const override { return mUserChanges || mChanges != 0; }
    void ShowWidget(bool show) override { setVisible(show); }
    void SetOutput(Korvel::IOutput* output, bool) override { mOutput = output; }
    void ReapplySettings() override { ++mReapplied; }
    void OnActivateToolWidget() override { ++mActivations; }
    void OnDeActivateToolWidget() override { ++mDeactivations; }
    void OnControlStateChanged(int, int) override { }
    void AddUserChange() override { ++mChanges; }
    void RemoveUserChange() override { --mChanges; }
    void FocusFirstControl() override { }
    int GetOutputMode() const override { return mMode; }
    void SetOutputMode(int mode, int, bool) override { mMode = mode; }
    void SetSwitchExpressionUsed(bool, int) override { }
    void SetParameterValue(int, double, double) override { }
    void SetSubPanelExpanded(int, bool) override { }

    bool mUserChanges = false;
    int mChanges = 0;
    int mMode = 0;
    // Kept as a plain pointer; the section does not delete it.
    Korvel::IOutput* mOutput = nullptr;
    int mReapplied = 0;
    int mActivations = 0;
    int mDeactivations = 0;
};
