#pragma once
#include "CrossPlatform/workbook/WorkbookPageAccessoryTool.h"

class TestAccessorySection;

// An accessory tool for one accessory type: a section per interface titled "<type>: <interface
// device name>", its widget a TestAccessorySection.
class TestAccessoryTool : public WorkbookPageAccessoryTool
{
public:
    explicit TestAccessoryTool(int accessoryType, QWidget* parent = nullptr);
    ~TestAccessoryTool() override;

    void ResetTool() override { }
    void CreateAccessoryWidget(Korvel::IInterface* hardware, const QString& title) override;
    bool IsSupportedAccessoryType(int type) override { return type == mAccessoryType; }
    bool RetitlesOnRevival() override { return mRetitles; }
    void GetSectionTitle(QString& title, Korvel::IInterface* hardware) override;
    int GetAccessoryType() override { return mAccessoryType; }

    TestAccessorySection* Section(const QUuid& id);

    bool mRetitles = false;

private:
    int mAccessoryType;
};
