/*
 * Puts the fixture's line graph into a property tool bar, compares the entries from left to right
 * with those ToolBarExpectations gives for the same graph, and saves a picture of the bar.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"
#include "tests/support/PrintQString.h"
#include "tests/support/properties/ToolBarExpectations.h"

#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/ZPropertyToolBar.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/properties/ui/controllers/ZToolBarObjectController.h"

#include <QCoreApplication>
#include <QDir>
#include <QToolBar>

TEST_F(LineGraphOnPage, ThePropertyToolBarOfALineGraphShowsWhatItsMetadataPutsThere)
{
    ZPropertyToolBar bar(QPoint(), false, nullptr);
    bar.SetObject(mGraph, true);
    QStringList shown;
    // Turns the bar into a list of words: a separator becomes a bar sign, an editor gives the
    // internal name of its property, and an editor without a browser item counts as the eye. Other
    // actions are passed over.
    for (QAction* action : bar.GetController()->GetToolBarBrowser()->GetToolBar()->actions()) {
        if (action->isSeparator()) {
            shown << QStringLiteral("|");
        } else if (auto* editor = qobject_cast<EditorWidgetAction*>(action)) {
            QtBrowserItem* item = editor->GetBrowserItem();
            shown << (item ? item->property()->internalName() : QStringLiteral("eye"));
        }
    }
    EXPECT_EQ(shown, ToolBarExpectations::Entries(*mGraph, false));

    // For people to look at, beside the test program.
    bar.resize(bar.sizeHint().expandedTo(QSize(200, 24)));
    bar.show();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // mkpath also succeeds when the folder is already there, so repeated runs pass.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(bar.grab().save(folder + QStringLiteral("/toolbar.png")));
}
