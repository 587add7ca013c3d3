#pragma once
#include "CrossPlatform/outputs/IOutputToolWidget.h"

#include <QFrame>

// The widget of a test output tool's section: a framed box that records what its tool tells it.
class TestOutputSection : public QFrame, public IOutputToolWidget
{
public:
    explicit TestOutputSection(QWidget* parent);

    bool HasUserChanges() const override { return mUserChanges; }
    void ShowWidget(bool show) override { setVisible(show); }
    void SetOutput(Korvel::IOutput* output, bool) override { mOutput = output; }
    void ReapplySettings() override { ++mReapplied; }
    void OnActivateToolWidget() override { ++mActivations; }
    void OnDeActivateToolWidget() override { ++mDeactivations; }
    void OnControlStateChanged(int, int) override { }

    bool mUserChanges = false;
    Korvel::IOutput* mOutput = nullptr;
    int mReapplied = 0;
    int mActivations = 0;
    int mDeactivations = 0;
};
