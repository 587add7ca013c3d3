#pragma once
#include "CrossPlatform/workbook/WorkbookPageOutputTool.h"

#include <memory>

class OrvikOutput;
class TestOutputSection;

// An output tool for the outputs of one type code: a section per output titled with the output's
// name (behind a prefix the test may set), its widget a TestOutputSection. A section toggled by the user
// pushes one plain undo command.
class TestOutputTool : public WorkbookPageOutputTool
{
public:
    explicit TestOutputTool(int outputType, QWidget* parent = nullptr);
    ~TestOutputTool() override;

    void ResetTool() override { }
    void CreateOutputWidget(Korvel::IOutput* output, const QUuid& id, const QString& title) override;
    bool IsSupportedOutputType(int type) override { return type == mOutputType; }
    bool NeedsQualifiedTitle(int) override { return mQualifiedTitles; }
    void GetSectionTitle(QString& title, Korvel::IOutput* output) override;
    Korvel::IOutput* GetPlaceholderOutput() override;

    TestOutputSection* Section(const QUuid& id);

    bool mQualifiedTitles = false;
    // Put before the output's name in every title built from now on.
    QString mTitlePrefix;

private:
    int mOutputType;
    std::unique_ptr<OrvikOutput> mPlaceholder;
};
