#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZResponsiveStepPage.h"

#include <QMap>

class CalibrationHelper;
class CalibrationWizardNameHandler;
class QFrame;
class QTreeWidgetItem;
class ZTreeWidget;

// The base of every calibration page: the calibration model it presents, enabled only while it is the
// step being worked on, and the builders of the framed lists and review trees the pages share.
class CalibrationWizardPage : public ZResponsiveStepPage
{
    Q_OBJECT

public:
    CalibrationWizardPage(ZNonModalWizard* wizard, CalibrationHelper* helper);

    void PageEntered(int prevPageId) override;
    void PageLeft(int nextPageId) override;

    CalibrationHelper* GetHelper() const { return mHelper; }

    static QFrame* CreateItemListFrame(QWidget* parent);
    static ZTreeWidget* CreateReviewTree(QFrame* frame, int columns);
    static void DeleteNameHandlers(QMap<QTreeWidgetItem*, CalibrationWizardNameHandler*>& handlers);

public slots:
    virtual void OnEnterPage(int prevPageId);
    virtual void OnLeavePage(int nextPageId);

protected:
    CalibrationHelper* mHelper;
};
