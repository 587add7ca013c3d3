#pragma once
#include "CrossPlatform/app/VelmarinHtmlViewerDialog.h"

// The open-source notices: every "*.html" page of the resource folder "Licenses", in name order
// ignoring case, joined by "<P>".
class VelmarinOpenSourceLicenseDialog : public VelmarinHtmlViewerDialog
{
    Q_OBJECT

public:
    explicit VelmarinOpenSourceLicenseDialog(QWidget* parent = nullptr);
    ~VelmarinOpenSourceLicenseDialog() override;

    // The notices of a folder; a page that cannot be read adds an empty text.
    static QString BuildNotices(const QString& folder);
};

// Runs the notices modally through the user asker.
void ShowOpenSourceNotices(QWidget* parent);
